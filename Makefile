# Two entry points: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
DATA_DIR ?= $(if $(XDG_DATA_HOME),$(XDG_DATA_HOME),$(HOME)/.local/share)/ddjjib

.PHONY: deps configure build run test check-files sanitize bench clean format format-check

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds only the program (not the test programs), writes a default ddjjib.INI beside it when
# there is none, then starts it.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target ddjjib
	mkdir -p "$(DATA_DIR)"
	test -f $(BUILD)/ddjjib.INI || printf '[QZFiles]\nDataPath=%s/\nGraphPath=%s/pictures/\n' "$(DATA_DIR)" "$(CURDIR)" > $(BUILD)/ddjjib.INI
	$(BUILD)/ddjjib

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

# Every file of src/ and tests/ compiled alone, for its syntax only (by clang, with its target's
# flags and precompiled header; GCC has the last word on a file clang rejects), in a build folder
# of its own: in the unity build a file that uses a name of its anonymous namespace it no longer
# defines finds a neighbour's in its group, and compiles.
FILES_BUILD ?= build-files
check-files: deps
	scripts/check-files $(FILES_BUILD) $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its
# own: the first finding stops its test, which then fails. Leaks that third-party libraries keep
# for the life of the process are listed in tests/sanitizer/leaks.supp; ours never are.
SANITIZE_BUILD ?= build-asan
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-omit-frame-pointer
# Also in force while the build lists each test program's tests.
# intercept_tls_get_addr=0: this runtime's __tls_get_addr hook guesses the glibc layout of a
# dynamically loaded library's thread-local block (libjpeg's, loaded with Qt's JPEG plugin) from
# the block's address, and when a heap block happens to sit 16 bytes into a page it takes the
# two words before it for a range, so the leak check at exit crashes reading it. This glibc
# allocates those blocks with malloc and keeps them in the thread's vector, which the leak check
# reaches from the static thread storage it still scans: nothing is lost by not hooking.
SANITIZE_ENV = QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/leaks.supp:print_suppressions=0
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS) --target qz_bench
	$(BUILD)/bench/qz_bench

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FILES_BUILD)

# The house style (.clang-format) over every C++ file of src, tests and bench: `format` rewrites
# the files, `format-check` only reports what differs and fails when anything does.
FORMAT_FILES ?= $(shell find src tests bench tools -name '*.cpp' -o -name '*.h' | sort)
CLANG_FORMAT ?= clang-format

format: deps
	@$(CLANG_FORMAT) -i $(FORMAT_FILES)

format-check: deps
	@$(CLANG_FORMAT) --dry-run --Werror $(FORMAT_FILES) && echo "format-check: $(words $(FORMAT_FILES)) files match .clang-format"
