// Builds the asset table from the page's build output.
//
//   morvenna_asset_builder <dist folder> <output folder>
//
// Writes <output>/asset_blob.bin (every file as a Brotli stream, one after
// the other) and <output>/asset_index.cpp (the sorted entries, the SHA-256
// hash sources of the scripts, and an .incbin of the blob), so the compiler
// never sees the bytes as an array initialiser. The entries are stored in
// the slot order of a perfect hash, so a lookup takes constant time. A
// missing dist folder gives an empty table.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <brotli/encode.h>
#include <openssl/evp.h>

#include "host/perfect_hash.h"

namespace fs = std::filesystem;

namespace {

struct Packed {
    std::string key;
    std::vector<std::uint8_t> stored;
    std::uint64_t decoded_size = 0;
    std::string script_hash;  // "'sha256-...'" for scripts
};

std::vector<std::uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool is_already_compressed(const fs::path& path) {
    static const char* const EXTENSIONS[] = {".webp", ".png", ".jpg", ".jpeg", ".woff", ".woff2", ".gif"};
    const auto extension = path.extension().string();
    return std::any_of(std::begin(EXTENSIONS), std::end(EXTENSIONS), [&](const char* e) { return extension == e; });
}

std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& data, int quality) {
    std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
    if (size == 0) size = data.size() + 1024;
    std::vector<std::uint8_t> out(size);
    if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(), data.data(), &size,
                               out.data())) {
        throw std::runtime_error("Brotli compression failed");
    }
    out.resize(size);
    return out;
}

std::string sha256_source(const std::vector<std::uint8_t>& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    std::string base64(4 * ((length + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), digest, static_cast<int>(length));
    base64.resize(static_cast<std::size_t>(written));
    return "'sha256-" + base64 + "'";
}

std::string cpp_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\%03o", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: morvenna_asset_builder <dist folder> <output folder>\n";
        return 2;
    }
    const fs::path dist = argv[1];
    const fs::path out_dir = argv[2];
    fs::create_directories(out_dir);

    std::vector<std::pair<std::string, fs::path>> files;
    if (fs::is_directory(dist)) {
        for (const auto& entry : fs::recursive_directory_iterator(dist)) {
            if (!entry.is_regular_file()) continue;
            std::string key = "/" + fs::relative(entry.path(), dist).generic_string();
            files.emplace_back(std::move(key), entry.path());
        }
    }
    std::sort(files.begin(), files.end());

    std::vector<Packed> packed(files.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            try {
                const auto data = read_file(files[i].second);
                Packed& p = packed[i];
                p.key = files[i].first;
                p.decoded_size = data.size();
                p.stored = compress(data, is_already_compressed(files[i].second) ? 5 : 11);
                if (files[i].second.extension() == ".js") p.script_hash = sha256_source(data);
            } catch (const std::exception& error) {
                std::cerr << files[i].second << ": " << error.what() << '\n';
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1U, 4U);
    for (unsigned i = 0; i < count; ++i) threads.emplace_back(work);
    for (auto& thread : threads) thread.join();
    if (failed) return 1;

    std::vector<std::string_view> keys;
    for (const auto& p : packed) keys.push_back(p.key);
    const auto hash = morvenna::host::build_perfect_hash(keys);
    if (!hash) {
        std::cerr << "no perfect hash found for the asset keys\n";
        return 1;
    }
    std::vector<const Packed*> by_slot(packed.size());
    for (std::size_t i = 0; i < packed.size(); ++i) by_slot[hash->slot_of_key[i]] = &packed[i];

    const fs::path blob_path = fs::absolute(out_dir / "asset_blob.bin");
    if (blob_path.string().find_first_of("\"\\\n") != std::string::npos) {
        std::cerr << "the output folder's path cannot be written into an .incbin: " << blob_path << '\n';
        return 1;
    }
    std::ofstream blob(blob_path, std::ios::binary | std::ios::trunc);
    std::ostringstream entries;
    std::uint64_t offset = 0;
    std::vector<std::string> script_hashes;
    std::vector<std::string> html_keys;
    for (const Packed* p : by_slot) {
        blob.write(reinterpret_cast<const char*>(p->stored.data()), static_cast<std::streamsize>(p->stored.size()));
        entries << "    {" << cpp_string(p->key) << ", " << offset << "u, " << p->stored.size() << "u, "
                << p->decoded_size << "u},\n";
        offset += p->stored.size();
        if (!p->script_hash.empty()) script_hashes.push_back(p->script_hash);
        if (p->key.ends_with(".html")) html_keys.push_back(p->key);
    }
    blob.close();
    if (!blob) {
        std::cerr << "cannot write " << blob_path << '\n';
        return 1;
    }
    std::sort(script_hashes.begin(), script_hashes.end());
    std::sort(html_keys.begin(), html_keys.end());

    std::ostringstream index;
    index << "// Generated by morvenna_asset_builder from " << fs::absolute(dist).generic_string()
          << ". Do not edit.\n"
          << "#include \"host/asset_table.h\"\n\n"
          << "__asm__(\".section .rodata.morvenna_assets,\\\"a\\\",@progbits\\n\"\n"
          << "        \".balign 16\\n\"\n"
          << "        \".globl morvenna_asset_blob\\n\"\n"
          << "        \"morvenna_asset_blob:\\n\"\n"
          << "        \".incbin \\\"" << blob_path.string() << "\\\"\\n\"\n"
          << "        \".byte 0\\n\"\n"
          << "        \".previous\\n\");\n\n"
          << "extern \"C\" const std::uint8_t morvenna_asset_blob[];\n\n"
          << "namespace morvenna::host {\nnamespace {\n\n";
    if (!packed.empty()) {
        index << "constexpr AssetEntry FILES[] = {\n" << entries.str() << "};\n\n";
        index << "constexpr Displacement DISPLACEMENTS[] = {\n";
        for (const auto& d : hash->displacements) index << "    {" << d.d1 << "u, " << d.d2 << "u},\n";
        index << "};\n\n";
    }
    if (!script_hashes.empty()) {
        index << "constexpr HashSource SCRIPT_HASHES[] = {\n";
        for (const auto& script_hash : script_hashes) index << "    {HashKind::Script, " << cpp_string(script_hash) << "},\n";
        index << "};\n\n";
    }
    // No page carries hash sources of its own: the page holds no inline
    // script or style.
    if (!html_keys.empty()) {
        index << "constexpr PageHashes PAGE_HASHES[] = {\n";
        for (const auto& key : html_keys) index << "    {" << cpp_string(key) << ", {}},\n";
        index << "};\n\n";
    }
    index << "}  // namespace\n\nAssetTable embedded_asset_table() {\n    AssetTable table;\n"
          << "    table.blob = morvenna_asset_blob;\n";
    if (!packed.empty()) {
        index << "    table.files = FILES;\n"
              << "    table.hash_seed = " << hash->seed << "u;\n"
              << "    table.displacements = DISPLACEMENTS;\n";
    }
    if (!script_hashes.empty()) index << "    table.script_hashes = SCRIPT_HASHES;\n";
    if (!html_keys.empty()) index << "    table.page_hashes = PAGE_HASHES;\n";
    index << "    return table;\n}\n\n}  // namespace morvenna::host\n";

    std::ofstream index_file(out_dir / "asset_index.cpp", std::ios::trunc);
    index_file << index.str();
    index_file.close();
    if (!index_file) {
        std::cerr << "cannot write the asset index\n";
        return 1;
    }
    std::cout << "asset table: " << packed.size() << " files, " << offset << " bytes stored\n";
    return 0;
}
