# The two commands of the README, plus bench and fuzz. Each first installs missing Debian packages.
JOBS ?= $(shell nproc)
ARGS ?=
GEN := -G Ninja

.PHONY: all deps run test build-release build-test bench fuzz fuzz-check clean content

all: build-release

deps:
	@scripts/install-deps

build-release: deps
	cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DSATCHELIER_TESTS=OFF
	cmake --build build/release --target satchelier -j $(JOBS)

run: build-release
	./build/release/app/satchelier $(ARGS)

build-test: deps
	cmake -S . -B build/test $(GEN) -DCMAKE_BUILD_TYPE=Debug -DSATCHELIER_SANITIZE=ON
	cmake --build build/test -j $(JOBS)

# The fuzz check comes first so that ctest's summary stays the run's last word.
test: build-test
	scripts/fuzz --check
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 600

# The fuzz targets built with clang and run once over their seeds: a clang-only error or a seed
# that crashes a decoder fails it.
fuzz-check:
	scripts/fuzz --check

bench: deps
	cmake -S . -B build/bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DSATCHELIER_TESTS=OFF -DSATCHELIER_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*; do if [ -x "$$b" ] && [ -f "$$b" ]; then echo "== $$b"; "$$b"; fi; done
	@echo "== bench/measure_stage.sh"; bench/measure_stage.sh build/bench/app/satchelier

fuzz: deps
	CXX=clang++ cmake -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
	  -DSATCHELIER_TESTS=OFF -DSATCHELIER_FUZZ=ON
	cmake --build build/fuzz --target fuzz_all -j $(JOBS)

content:
	python3 tools/build_content.py

clean:
	rm -rf build
