// A load worker without a thread for the fuzz targets, writing into a temporary folder made once
// per process, and the check that a command wrote nothing outside the folder it was given.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "worker/loadworker.h"

namespace workerfuzz {

struct Place {
    std::string root;     // the temporary folder
    std::string storage;  // root/storage: the worker's storage base
    std::string input;    // root/input.bin: where the fuzz input is written
    std::shared_ptr<worker::loadworker> worker;

    static Place& get() {
        static Place p = [] {
            Place q;
            std::string pattern = fuzzsupport::scratchFolder("vomira-fuzz");
            q.root = pattern;
            q.storage = q.root + "/storage";
            q.input = q.root + "/input.bin";
            std::filesystem::create_directories(q.storage);
            q.worker = std::make_shared<worker::loadworker>();
            q.worker->rootpath = q.root;
            q.worker->storagePath = q.storage;
            return q;
        }();
        return p;
    }

    void writeInput(const uint8_t* data, size_t size) const {
        std::ofstream(input, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // Traps when anything but the input and the given output folder exists in the root, then
    // empties the storage folder for the next run.
    void checkAndClean(const std::string& output) const {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const std::string p = it->path().string();
            if (p == input || p == storage || p == output || p.starts_with(output + "/") ||
                output.starts_with(p + "/"))
                continue;
            __builtin_trap();  // written outside the folder it was given
        }
        fs::remove_all(storage, ec);
        fs::create_directories(storage, ec);
    }
};

}  // namespace workerfuzz
