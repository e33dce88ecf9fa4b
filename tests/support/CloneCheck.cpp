/*
 * Looks for pointers that a copied object tree still holds into its source. Collect walks the
 * source and records the address range of each object and component, then Scan walks the copy and
 * compares the words of its components with those ranges. The copy's game objects are walked, but
 * their own bytes are not scanned.
 */
#include "tests/support/CloneCheck.h"

#include <cxxabi.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace Support {
namespace {

struct Block {
    uintptr_t begin, end;
};

// The heap block an object or a component lives in (each is allocated on its own).
Block BlockOf(const void* start) {
    const auto b = reinterpret_cast<uintptr_t>(start);
    return {b, b + malloc_usable_size(const_cast<void*>(start))};
}

void Collect(const Engine::GameObject& g, std::vector<Block>& out) {
    out.push_back(BlockOf(&g));
    // The cast to void gives the start of the most derived object, the address malloc_usable_size
    // needs; a base pointer could lie inside the block.
    for (const auto& c : g.Components()) out.push_back(BlockOf(dynamic_cast<const void*>(c.get())));
    for (const auto& ch : g.children()) Collect(*ch, out);
}

std::string TypeName(const Engine::Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the deleter is free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

void Scan(const Engine::GameObject& g, const std::string& path, const std::vector<Block>& source,
          std::vector<std::string>& found) {
    for (const auto& c : g.Components()) {
        const void* start = dynamic_cast<const void*>(c.get());
        const Block self = BlockOf(start);
        // Stops before a tail shorter than a word, so no read passes the block's end.
        for (uintptr_t at = self.begin; at + sizeof(uintptr_t) <= self.end; at += alignof(uintptr_t)) {
            uintptr_t word;
            std::memcpy(&word, reinterpret_cast<const void*>(at), sizeof word);
            for (const Block& b : source)
                if (word >= b.begin && word < b.end) {
                    found.push_back(path + ": " + TypeName(*c) + "+" + std::to_string(at - self.begin));
                    break;
                }
        }
    }
    for (const auto& ch : g.children()) Scan(*ch, path + "/" + ch->name, source, found);
}

}  // namespace

std::vector<std::string> ReferencesIntoSource(const Engine::GameObject& source, const Engine::GameObject& copy) {
    std::vector<Block> blocks;
    Collect(source, blocks);
    std::vector<std::string> found;
    Scan(copy, copy.name, blocks, found);
    return found;
}

}  // namespace Support
