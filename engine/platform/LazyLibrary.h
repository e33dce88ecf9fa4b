// A shared library opened on its first use (dlopen), and forwarders that stand
// in for its functions: each looks its function up once and fails the way the
// library reports failures (null, -1, 0) when the library cannot be opened.
#pragma once

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace Engine::Platform {

struct LazyLibrary {
    const char* soname;
    const char* path;  // the build machine's file, when the soname is not found
    std::once_flag opened{};
    void* handle = nullptr;
    std::atomic<bool> tried{false};

    void* Symbol(const char* name) {
        std::call_once(opened, [this] {
            handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
            if (!handle && path && *path) handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
            tried = true;
        });
        return handle ? dlsym(handle, name) : nullptr;
    }
    // The function only when the library is open already (never opens it).
    void* SymbolIfOpen(const char* name) { return tried && handle ? dlsym(handle, name) : nullptr; }
};

// Sets the SDL error "<soname> is not available (<function>)"; returns -1.
int ReportMissing(const LazyLibrary& lib, const char* function);

}  // namespace Engine::Platform

// One forwarder per function: looked up on the first call, `fail` without the library.
#define TANKFALL_FORWARD(lib, ret, name, params, args, fail)                          \
    extern "C" ret SDLCALL name params {                                              \
        using Fn = ret(SDLCALL*) params;                                              \
        static Fn fn = reinterpret_cast<Fn>(lib().Symbol(#name));                     \
        if (!fn) {                                                                    \
            Engine::Platform::ReportMissing(lib(), #name);                            \
            return fail;                                                              \
        }                                                                             \
        return fn args;                                                               \
    }
#define TANKFALL_FORWARD_VOID(lib, name, params, args)                    \
    extern "C" void SDLCALL name params {                                 \
        using Fn = void(SDLCALL*) params;                                 \
        static Fn fn = reinterpret_cast<Fn>(lib().Symbol(#name));         \
        if (fn)                                                           \
            fn args;                                                      \
        else                                                              \
            Engine::Platform::ReportMissing(lib(), #name);                \
    }
// A forwarder that does nothing (returns `none`) while the library is not open:
// for queries and shut-downs that must not open it.
#define TANKFALL_FORWARD_IF_OPEN(lib, ret, name, params, args, none)             \
    extern "C" ret SDLCALL name params {                                         \
        using Fn = ret(SDLCALL*) params;                                         \
        auto fn = reinterpret_cast<Fn>(lib().SymbolIfOpen(#name));               \
        return fn ? fn args : none;                                              \
    }
