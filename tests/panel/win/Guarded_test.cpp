#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/Panel.h"
#include "support/Standin.h"
#include "win/DropTarget.h"
#include "win/Guarded.h"

namespace {

// A message box of this process with the program's caption.
HWND OwnErrorBox()
{
    struct Search {
        HWND found = nullptr;
    } s;
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            char cls[16] = {};
            GetClassNameA(w, cls, sizeof cls);
            if (pid != GetCurrentProcessId() || lstrcmpA(cls, "#32770") != 0 ||
                !IsWindowVisible(w) || WindowTextOf(w) != "Vindral")
                return TRUE;
            reinterpret_cast<Search*>(lp)->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Runs what may show the error box on this thread while a second thread waits for the box,
// reads its text and presses OK; the text is empty when no box came.
std::string ShownError(const std::function<void()>& run)
{
    std::atomic<bool> ran{false};
    std::string text;
    std::thread closer([&] {
        HWND box = nullptr;
        WaitFor([&] { return ran || (box = OwnErrorBox()) != nullptr; }, 10000);
        if (!box) return;
        text = WindowTextOf(GetDlgItem(box, 0xFFFF));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    run();
    ran = true;
    closer.join();
    return text;
}

struct NotAnException {};

TEST(Guarded, AnEscapingExceptionIsShownAndTheCallGoesOn)
{
    struct Case {
        const char* name;
        std::function<void()> handler;
        bool returned;
        std::string shown;  // empty: no box
    };
    const Case cases[] = {
        {"a handler that returns", [] {}, true, ""},
        {"a standard exception shows its own text",
         [] { throw std::runtime_error("the list ran out"); }, false, "the list ran out"},
        {"memory that ran out", [] { throw std::bad_alloc(); }, false, "std::bad_alloc"},
        {"anything else", [] { throw NotAnException(); }, false, "Unexpected error"},
    };
    for (const Case& c : cases) {
        bool returned = !c.returned;
        const std::string shown =
            ShownError([&] { returned = Guarded(nullptr, [&] { c.handler(); }); });
        EXPECT_EQ(returned, c.returned) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

// A data object that offers nothing; the drop target only holds it and hands it on.
class EmptyData final : public IDataObject {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
};

TEST(Guarded, ADropWhoseHandlerFailsIsShownAndAnswersNoDrop)
{
    const auto fails = [](IDataObject*, DWORD& effect) {
        effect = DROPEFFECT_COPY;
        throw std::runtime_error("no room for the path");
    };
    std::unique_ptr<DropTarget, ComRelease> target(new DropTarget(nullptr, fails, fails));
    EmptyData data;
    const POINTL at{0, 0};
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    HRESULT result = E_FAIL;
    EXPECT_EQ(ShownError([&] { result = target->DragEnter(&data, 0, at, &effect); }),
              "no room for the path");
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE)) << "over the window";

    effect = DROPEFFECT_COPY;
    EXPECT_EQ(ShownError([&] { result = target->Drop(&data, 0, at, &effect); }),
              "no room for the path");
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE)) << "the drop";
}

}
