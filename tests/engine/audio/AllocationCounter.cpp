/*
 * Replaces the global malloc family and operator new and delete for the whole executable, so that
 * a test can prove a stretch of code allocates nothing. Each allocating replacement bumps a
 * counter of the calling thread, then forwards to glibc's own __libc_ entry points, which avoids
 * calling itself again. Callers take AllocationsSoFar before and after the code in question and
 * subtract, since the counters are not reset. Under AddressSanitizer no replacement is built and
 * the results stay zero, so CountingAllocations has to be asked first.
 */
#include "tests/engine/audio/AllocationCounter.h"

#include <dlfcn.h>
#include <cstdlib>

#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_TEST_SANITIZED 1
#endif
#endif

#ifndef VELMORA_TEST_SANITIZED
namespace {
// Per thread, so the sound library's mixer thread does not count against the caller.
thread_local std::size_t news = 0;
thread_local std::size_t mallocs = 0;
thread_local std::size_t openal = 0;

// `caller` is the code that called the allocator.
void Count(void* caller) {
    ++mallocs;
    Dl_info info;
    // dladdr finds the loaded module that holds the calling address; the file name of that module
    // decides whether the call is OpenAL's.
    if (dladdr(caller, &info) && info.dli_fname && std::strstr(info.dli_fname, "libopenal")) ++openal;
}
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    // Taken here rather than inside Count, where the return address would lie in this replacement
    // and not in the real caller.
    Count(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
    Count(__builtin_return_address(0));
    *out = __libc_memalign(align, size);
    return *out ? 0 : 12;  // ENOMEM
}
void* aligned_alloc(std::size_t align, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_memalign(align, size);
}
void* memalign(std::size_t align, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_memalign(align, size);
}
}

void* operator new(std::size_t size) {
    ++news;
    // Goes past the malloc above, so one new adds to `news` alone. A request for 0 bytes asks for
    // 1, because operator new must not return null on success.
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++news;
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++news;
    return __libc_malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}

bool AudioTest::CountingAllocations() {
    return true;
}
AudioTest::Allocations AudioTest::AllocationsSoFar() {
    return {news, mallocs, openal};
}
#else
bool AudioTest::CountingAllocations() {
    return false;
}
AudioTest::Allocations AudioTest::AllocationsSoFar() {
    return {};
}
#endif
