#pragma once
#include <windows.h>

// Owns one system handle and frees it once; cannot be copied, only moved. A handle equal to
// INVALID_HANDLE_VALUE, as some calls give for none, is taken as none.
template <typename H, auto Free>
class Unique {
public:
    Unique() = default;
    explicit Unique(H h) : h_(reinterpret_cast<HANDLE>(h) == INVALID_HANDLE_VALUE ? nullptr : h) {}
    ~Unique() { reset(); }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Unique& operator=(Unique&& o) noexcept
    {
        if (this != &o) {
            reset();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    H get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    void reset(H h = nullptr)
    {
        if (h_) Free(h_);
        h_ = h;
    }

private:
    H h_ = nullptr;
};

// A kernel handle, closed once.
using UniqueHandle = Unique<HANDLE, CloseHandle>;
// An open registry key, closed once.
using UniqueKey = Unique<HKEY, RegCloseKey>;
// A window the program made for itself, destroyed once.
using UniqueWindow = Unique<HWND, DestroyWindow>;
