# The two set-up commands of the README, plus the benchmarks.
#   make run    installs what is missing, builds, starts the editor (on FILES, else the sample)
#   make test   installs what is missing, runs every test twice: built with ASan and UBSan, and
#               built as make run builds the programs users start (optimised, in the same tree)
#   make bench  installs what is missing, builds optimised, runs the benchmark figures (FILTER=word)
#   make fuzz   installs what is missing, builds the fuzz targets with clang, runs each for FUZZ_S
#               seconds from its seed corpus, FUZZ_JOBS at a time (FUZZ_TARGETS="a b" for some only)
JOBS ?= $(shell nproc)
BUILD ?= build
SANBUILD ?= build-san
FUZZBUILD ?= build-fuzz
FUZZ_S ?= 60
FUZZ_JOBS ?= 4
FUZZ_TARGETS ?=
CMAKE_FLAGS ?=

PROGRAMS = Quillet2 grep Quillet LoadQuillet QuUnInstall

.PHONY: deps configure build run test bench fuzz clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

FILES ?= scripts/sample-ja.txt

# Builds only the five programs and what they link, not the tests and benchmarks.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)
	@exec $(BUILD)/bin/Quillet2 $(FILES)

# A fault that one build type alone shows (a section the optimised link drops, a check that only
# the sanitizers make) fails the suite in that tree, so both are built and tested. The optimised tree
# is the one make run starts the programs from; it leaves the benchmarks to make bench.
test: deps
	@cmake -S . -B $(SANBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLET_SANITIZE=ON -DQUILLET_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_TESTS=ON -DQUILLET_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@bash scripts/build-and-test $(SANBUILD) "sanitizers" $(JOBS); san=$$?; \
	 bash scripts/build-and-test $(BUILD) "optimised" $(JOBS); opt=$$?; \
	 [ $$san -eq 0 ] && [ $$opt -eq 0 ]

bench: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@bash bench/run $(BUILD) "$(FILTER)"

fuzz: deps
	@cmake -S . -B $(FUZZBUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DQUILLET_FUZZ=ON -DQUILLET_TESTS=OFF -DQUILLET_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzz
	@bash scripts/run-fuzz $(FUZZBUILD) $(FUZZ_S) $(FUZZ_JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD)
