// A control's accessible object. Role, name, state and default action are
// its own; where it is, what lies around it and the focus come from the
// system's standard object for the same window, which it holds.
#include "frame/ui/accessible.h"
#include "frame/base/heap.h"
#include "frame/core/wide_path.h"

#include <new>

#include <oleacc.h>

namespace {

// Written out: the import libraries' copies are not data a program can use.
const IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIidDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// The control is one element without parts of its own: the methods that answer for it accept only
// CHILDID_SELF in a VT_I4 variant and refuse the rest with E_INVALIDARG.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The window text as the control shows it: "&&" is an ampersand, a single
// one only marks the next character. Null for no text.
BSTR ShownName(HWND control) {
    int length = GetWindowTextLengthA(control);
    if (length <= 0)
        return nullptr;
    // One byte more than the length, for the terminating zero that GetWindowTextA writes and
    // counts in its limit.
    char* text = static_cast<char*>(AllocateBlock(length + 1));
    GetWindowTextA(control, text, length + 1);
    WidePath wide = {};
    AppendAnsiToPath(&wide, text);
    FreeBlock(text);
    WCHAR* name = wide.text;
    int kept = 0;
    // Rewrites the name in place; kept never passes i, so no unread character is overwritten. At
    // an ampersand i steps on and the character after it is kept: "A && B" becomes "A & B" and
    // "E&xit" becomes "Exit". An ampersand at the very end has nothing after it and is dropped.
    for (int i = 0; i < wide.length; i++) {
        if (name[i] == L'&' && ++i >= wide.length)
            break;
        name[kept++] = name[i];
    }
    // SysAllocStringLen copies the kept characters and ends them with a zero, so this must come
    // before the path is released. A text of a lone ampersand keeps nothing and gives null.
    BSTR result = kept > 0 ? SysAllocStringLen(name, kept) : nullptr;
    ReleasePath(&wide);
    return result;
}

// A reference-counted COM object that lives in a block of the frame's heap. It owns one reference
// to the standard object and gives it back when its own count reaches zero; the window handle is
// only borrowed, and the object may outlive the window while a reader still holds it.
class ControlAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to standard: there is no AddRef here, and the final
    // Release gives it back.
    ControlAccessible(HWND control, AccessibleKind kind, IAccessible* standard)
        : control(control), kind(kind), standard(standard) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves for the
        // three.
        if (IsEqualIID(iid, kIidUnknown) || IsEqualIID(iid, kIidDispatch) || IsEqualIID(iid, kIidAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local, because the member is gone once the block is freed.
        LONG left = InterlockedDecrement(&references);
        if (left == 0) {
            standard->Release();
            // The object was made by placement new in an AllocateBlock block, so the destructor
            // and FreeBlock are called separately in place of delete.
            this->~ControlAccessible();
            FreeBlock(this);
        }
        return left;
    }

    // IDispatch: not offered; readers use the interface itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // What is the control's own.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        *name = ShownName(control);
        return *name ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        // Indexed by AccessibleKind, so the order must follow the enumeration: kAccessibleProgress
        // is 2 and picks the progress bar. A new kind needs an entry here.
        static const LONG kRoles[] = {ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_STATICTEXT, ROLE_SYSTEM_PROGRESSBAR};
        role->vt = VT_I4;
        role->lVal = kRoles[kind];
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        state->vt = VT_I4;
        state->lVal = State();
        return S_OK;
    }
    // Only a button has an action; the other kinds answer S_FALSE with a null string.
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        *action = kind == kAccessibleButton ? SysAllocString(L"Press") : nullptr;
        return *action ? S_OK : S_FALSE;
    }
    // Posted, as a click comes: what the press starts may take long or end
    // the program, and the caller waits for this answer.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        if (kind != kAccessibleButton)
            return DISP_E_MEMBERNOTFOUND;
        // IsWindowVisible also looks at the parents, so a button in a hidden window cannot be
        // pressed either.
        if (!IsWindowVisible(control) || !IsWindowEnabled(control))
            return E_FAIL;
        // S_OK means that the click was queued, not that its handler has run.
        return PostMessageA(control, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        *shortcut = nullptr;
        return S_FALSE;
    }
    // A progress bar's value is its percentage, as "45%".
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        *value = nullptr;
        if (kind != kAccessibleProgress)
            return S_FALSE;
        // Sixteen characters hold any 32-bit number: at most 11 with the sign, then the percent
        // sign and the zero.
        WCHAR percent[16];
        wsprintfW(percent, L"%d%%", static_cast<int>(LabelProgress(control)));
        *value = SysAllocString(percent);
        return *value ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

    // The system's, for the same window.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard->get_accChildCount(count); }
    // From here on the child variant is passed on unchecked; the standard object decides which
    // ones it accepts.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return standard->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return standard->get_accHelp(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override { return standard->accSelect(how, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard->accHitTest(x, y, child);
    }

private:
    // A text without words only decorates: readers skip what is invisible.
    LONG State() const {
        LONG state = 0;
        if (!IsWindowVisible(control))
            state |= STATE_SYSTEM_INVISIBLE;
        // A progress bar takes no input, so it returns before the enabled, focus and default
        // tests, which concern buttons only.
        if (kind == kAccessibleProgress)
            return state | STATE_SYSTEM_READONLY;
        if (kind == kAccessibleText) {
            state |= STATE_SYSTEM_READONLY;
            // This applies even while the window itself is visible. The length is asked anew each
            // time, so a text set later makes the control appear to readers.
            if (GetWindowTextLengthA(control) == 0)
                state |= STATE_SYSTEM_INVISIBLE;
            return state;
        }
        if (!IsWindowEnabled(control))
            state |= STATE_SYSTEM_UNAVAILABLE;
        if (GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP)
            state |= STATE_SYSTEM_FOCUSABLE;
        // GetFocus knows only the focus of the calling thread's message queue, so this test has
        // meaning on the control's own thread.
        if (GetFocus() == control)
            state |= STATE_SYSTEM_FOCUSED;
        // The control is asked, not its style: its window procedure must answer WM_GETDLGCODE with
        // DLGC_DEFPUSHBUTTON while it is the default button.
        if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            state |= STATE_SYSTEM_DEFAULT;
        return state;
    }

    // Starts at 1 for the creator, which must release it once; AnswerGetObject does so after
    // handing the object over.
    LONG references = 1;
    HWND control;
    AccessibleKind kind;
    IAccessible* standard;
};

}  // namespace

LRESULT AnswerGetObject(HWND control, AccessibleKind kind, WPARAM wParam, LPARAM lParam) {
    // Object identifiers are signed 32-bit values and OBJID_CLIENT is negative. The cast compares
    // the low 32 bits only, so a 64-bit lParam matches whether or not it was sign-extended.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return DefWindowProcA(control, WM_GETOBJECT, wParam, lParam);
    IAccessible* standard = nullptr;
    // The standard object comes first, since the control's own object calls it without a null
    // test.
    if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, kIidAccessible, reinterpret_cast<void**>(&standard))))
        return DefWindowProcA(control, WM_GETOBJECT, wParam, lParam);
    void* place = AllocateBlock(sizeof(ControlAccessible));
    IAccessible* own = new (place) ControlAccessible(control, kind, standard);
    // LresultFromObject takes the references it needs for the reader. The Release below drops the
    // creator's, so if the call failed, that destroys the object and lets go of the standard one;
    // the error code is then the answer.
    LRESULT answer = LresultFromObject(kIidAccessible, wParam, own);
    own->Release();
    return answer;
}
