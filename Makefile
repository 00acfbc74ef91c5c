# Two entry points: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
DATA_DIR ?= $(if $(XDG_DATA_HOME),$(XDG_DATA_HOME),$(HOME)/.local/share)/ddjjib

.PHONY: deps configure build run test bench clean format format-check

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Writes a default ddjjib.INI beside the program when there is none, then starts it.
run: build
	mkdir -p "$(DATA_DIR)"
	test -f $(BUILD)/ddjjib.INI || printf '[QZFiles]\nDataPath=%s/\nGraphPath=%s/pictures/\n' "$(DATA_DIR)" "$(CURDIR)" > $(BUILD)/ddjjib.INI
	$(BUILD)/ddjjib

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS) --target qz_bench
	$(BUILD)/bench/qz_bench

clean:
	rm -rf $(BUILD)

# The house style (.clang-format) over every C++ file of src, tests and bench: `format` rewrites
# the files, `format-check` only reports what differs and fails when anything does.
FORMAT_FILES ?= $(shell find src tests bench -name '*.cpp' -o -name '*.h' | sort)
CLANG_FORMAT ?= clang-format

format: deps
	$(CLANG_FORMAT) -i $(FORMAT_FILES)

format-check: deps
	$(CLANG_FORMAT) --dry-run --Werror $(FORMAT_FILES)
