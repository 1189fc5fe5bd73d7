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

# Everything built goes: all of $(BUILD) but Veldor/, all of Veldor/ but
# save/ and Veldor.cfg, the new-game file in save/, and the -sanitize twin.
# The player's saved games and Veldor.cfg stay, and the next build lays the
# program beside them. Whatever BUILD names, a slip must not empty a folder of
# the player's: a folder is cleaned only when it is a build folder of this
# source folder, its CMakeCache.txt naming it, and never when it is the source
# folder or holds it, as an in-source build would. BUILD and its twin are each
# judged alone, and both before anything goes. Physical paths are compared,
# since ".", "..", an absolute path or a link may all name the same folder. A
# build reached through a link is cleaned where the link leads, and the link
# stays: a twin so reached is emptied, not removed. A folder that is not
# there, or holds nothing that a clean removes (a build cleaned before has
# lost its CMakeCache.txt), has nothing to clean.
clean:
	@unset CDPATH; \
	refuse() { printf 'make clean: %s; nothing removed\n' "$$*" >&2; exit 1; }; \
	built_files() { \
	  folder=$$1; shift; \
	  find "$$folder" -mindepth 1 -maxdepth 1 ! -name Veldor "$$@" && \
	  { [ ! -d "$$folder/Veldor" ] || find "$$folder/Veldor" -mindepth 1 -maxdepth 1 ! -name save ! -name Veldor.cfg "$$@"; } && \
	  { [ ! -d "$$folder/Veldor/save" ] || find -H "$$folder/Veldor/save" -mindepth 1 -maxdepth 1 -name Veldor.mdb "$$@"; }; \
	}; \
	source=$$(cd -P -- $(call quote,$(SOURCE)) && pwd -P) || refuse "cannot find the source folder"; \
	build=$(QBUILD); \
	case $$build in \
	  "") refuse "BUILD is empty: name the build folder to clean";; \
	  -*) refuse "refusing to clean $$build: a build folder's name cannot start with \"-\"";; \
	esac; \
	main= twin=; \
	for name in "$$build" "$$build-sanitize"; do \
	  [ -e "$$name" ] || continue; \
	  [ -d "$$name" ] || refuse "refusing to clean $$name: it is a file, not a folder"; \
	  built=$$(cd -P -- "$$name" && pwd -P) || refuse "cannot enter $$name"; \
	  case "$$source/" in "$${built%/}/"*) \
	    refuse "refusing to clean $$name: it is the source folder or holds it";; \
	  esac; \
	  if [ "$$name" = "$$build" ]; then \
	    removed=$$(built_files "$$built" -print); \
	  else \
	    removed=$$(find "$$built" -mindepth 1 -maxdepth 1 -print); \
	  fi || refuse "cannot read $$name"; \
	  [ -n "$$removed" ] || continue; \
	  [ -f "$$built/CMakeCache.txt" ] || \
	    refuse "refusing to clean $$name: it holds no CMakeCache.txt, so it is no build folder"; \
	  home=$$(sed -n '/^CMAKE_HOME_DIRECTORY:INTERNAL=/{s///p;q}' -- "$$built/CMakeCache.txt") || \
	    refuse "cannot read $$name/CMakeCache.txt"; \
	  [ -n "$$home" ] || \
	    refuse "refusing to clean $$name: its CMakeCache.txt names no source folder, so it is no build folder"; \
	  [ "$$(cd -P -- "$$home" 2>/dev/null && pwd -P)" = "$$source" ] || \
	    refuse "refusing to clean $$name: it is a build folder of $$home, not of this source folder $$source"; \
	  if [ "$$name" = "$$build" ]; then main=$$built; else twin=$$built; fi; \
	done; \
	if [ -n "$$twin" ]; then \
	  find "$$twin" -mindepth 1 -maxdepth 1 -exec rm -rf -- {} + && \
	  { [ -L "$$build-sanitize" ] || rmdir -- "$$twin"; } || exit 1; \
	fi; \
	[ -z "$$main" ] || built_files "$$main" -exec rm -rf -- {} +
