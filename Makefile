# Battle For Veldor: `make run` to play, `make test` to run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES = cmake make g++ pkg-config qt6-base-dev libgl-dev libsqlite3-dev \
           libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-liberation
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test bench sanitize clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The program, its pictures and the new-game file, laid out in $(BUILD)/Veldor.
build: configure
	cmake --build $(BUILD) -j $(JOBS) --target veldor

run: build
	cd $(BUILD)/Veldor && ./veldor

test: configure sanitize
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The random-play, damaged-file and bad-settings tests again, under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELDOR_SANITIZE=ON -DVELDOR_BENCHMARKS=OFF
	cmake --build $(BUILD)-sanitize -j $(JOBS) --target tests_game tests_data tests_app
	cd $(BUILD)-sanitize && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -R 'RandomPlay|BadFiles|BadSettings'

# Every figure is the median of nine repetitions.
BENCH_FLAGS = --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/*; do echo "== $$b"; $$b $(BENCH_FLAGS); done

# Everything built goes; the player's saved games and Veldor.cfg stay in
# $(BUILD)/Veldor, where the next build lays the program beside them.
clean:
	rm -rf $(BUILD)-sanitize
	[ ! -d $(BUILD) ] || find $(BUILD) -mindepth 1 -maxdepth 1 ! -name Veldor -exec rm -rf {} +
	[ ! -d $(BUILD)/Veldor ] || find $(BUILD)/Veldor -mindepth 1 -maxdepth 1 ! -name save ! -name Veldor.cfg -exec rm -rf {} +
	rm -f $(BUILD)/Veldor/save/Veldor.mdb
