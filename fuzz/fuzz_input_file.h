// The readers under fuzzing take a file name, so each input is written to a
// real file first: the file layer (sizes, short reads, the name's extension)
// is part of what is tested, as it is for the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInputFile {
public:
    // A file of that name in a fresh temporary folder, both removed again
    // with the object.
    explicit FuzzInputFile(const std::string& name);
    ~FuzzInputFile();
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // Replaces the file's contents with the bytes and returns its path.
    const std::string& Write(const std::uint8_t* data, std::size_t size);

    const std::string& Folder() const { return folder_; }
    const std::string& Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

// Stops the run with a message when a reader broke a promise of its
// interface; libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzCheckFailed(#condition, __FILE__, __LINE__);                                       \
    } while (0)

[[noreturn]] void FuzzCheckFailed(const char* condition, const char* file, int line);
