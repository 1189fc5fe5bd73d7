# Battle For Veldor: `make run` to play, `make test` to run every test.
BUILD ?= build
# A folder's name as one shell word, whatever it holds: blanks, quotes, dollars.
quote = '$(subst ','\'',$1)'
QBUILD = $(call quote,$(BUILD))
# The source folder, where this Makefile is: taken while this Makefile is
# still the last one make has read.
SOURCE := $(dir $(lastword $(MAKEFILE_LIST)))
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
	cmake -S . -B $(QBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The program, its pictures and the new-game file, laid out in $(BUILD)/Veldor.
build: configure
	cmake --build $(QBUILD) -j $(JOBS) --target veldor

run: build
	cd $(QBUILD)/Veldor && ./veldor

test: configure sanitize
	cmake --build $(QBUILD) -j $(JOBS)
	cd $(QBUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The random-play, damaged-file, bad-settings and save tests again (the save's
# among them fail each of its system calls in turn), under AddressSanitizer
# and UndefinedBehaviorSanitizer, in a build of their own.
sanitize: deps
	cmake -S . -B $(QBUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELDOR_SANITIZE=ON -DVELDOR_BENCHMARKS=OFF
	cmake --build $(QBUILD)-sanitize -j $(JOBS) --target tests_game tests_data tests_app
	cd $(QBUILD)-sanitize && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -R 'RandomPlay|BadFiles|BadSettings|GameSaving'

# Every figure is the median of nine repetitions.
BENCH_FLAGS = --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
bench: configure
	cmake --build $(QBUILD) -j $(JOBS) --target benchmarks
	@for b in $(QBUILD)/bench/*; do echo "== $$b"; "$$b" $(BENCH_FLAGS); done

# Everything built goes; the player's saved games and Veldor.cfg stay in
# $(BUILD)/Veldor, where the next build lays the program beside them. A build
# folder that is the source folder or holds it would take the sources and
# their history with it: refused before anything goes. Physical paths are
# compared, since ".", "./", "..", an absolute path or a link may all name the
# source folder. A folder that is not there has nothing to clean.
clean:
	@unset CDPATH; \
	source=$$(cd $(call quote,$(SOURCE)) && pwd -P) || { echo "make clean: cannot find the source folder; nothing removed" >&2; exit 1; }; \
	for folder in $(QBUILD) $(QBUILD)-sanitize; do \
	  [ -d "$$folder" ] || continue; \
	  built=$$(cd "$$folder" && pwd -P) || { echo "make clean: cannot enter $$folder; nothing removed" >&2; exit 1; }; \
	  case "$$source/" in "$${built%/}/"*) \
	    echo "make clean: refusing to clean $$folder: it is the source folder or holds it; nothing removed" >&2; exit 1;; \
	  esac; \
	done
	rm -rf $(QBUILD)-sanitize
	[ ! -d $(QBUILD) ] || find $(QBUILD) -mindepth 1 -maxdepth 1 ! -name Veldor -exec rm -rf {} +
	[ ! -d $(QBUILD)/Veldor ] || find $(QBUILD)/Veldor -mindepth 1 -maxdepth 1 ! -name save ! -name Veldor.cfg -exec rm -rf {} +
	rm -f $(QBUILD)/Veldor/save/Veldor.mdb
