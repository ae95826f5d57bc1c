// The window templates read from the program's form, their lookups and the
// working copies of loaded windows.
#include "frame/base/base_state.h"
#include "frame/ui/window_model.h"

#include <string.h>

namespace {

WindowTemplate* Templates;
int32_t TemplateCount;
bool QuitsWithLastWindow;
uint8_t* ExpandedForm;  // a packed form's bytes, which the templates point into

}  // namespace

bool ReadWindowTemplates(const FormData* form) {
    ReleaseWindowTemplates();
    if (!form)
        return true;
    if (!form->packedSize)
        return ReadFormTemplates(form, &Templates, &TemplateCount);
    FormData expanded = *form;
    ExpandedForm = form->expand(form->bytes, form->packedSize, form->size);
    expanded.bytes = ExpandedForm;
    expanded.packedSize = 0;
    return ReadFormTemplates(&expanded, &Templates, &TemplateCount);
}

// The windows themselves may outlive their templates (a clean-up routine runs
// after this, with the windows still there); they then act on their own.
void ReleaseWindowTemplates() {
    for (int32_t i = 0; i < TemplateCount; i++) {
        DropWorkingCopy(&Templates[i]);
        for (int32_t u = 0; u < Templates[i].unitCount; u++) {
            if (Templates[i].units[u].tagOwned)
                FreeBlock(Templates[i].units[u].tag);
        }
    }
    FreeBlock(Templates);
    Templates = nullptr;
    TemplateCount = 0;
    FreeBlock(ExpandedForm);
    ExpandedForm = nullptr;
}

void InitializeWindows(const FormData* form) {
    ShowFatalErrorsInABox();
    SetTidyUpStep(kTidyUpFirst, ReleaseWindowTemplates);
    if (!ReadWindowTemplates(form))
        FatalError("载入窗口模板数据段出错!", 0);
}

WindowTemplate* FindWindowTemplate(uint32_t number) {
    for (int32_t i = 0; i < TemplateCount; i++) {
        if (Templates[i].number == number)
            return &Templates[i];
    }
    return nullptr;
}

WindowTemplate* FindLoadedWindow(HWND window) {
    if (!window)
        return nullptr;
    for (int32_t i = 0; i < TemplateCount; i++) {
        if (Templates[i].loaded && Templates[i].loaded[0].control == window)
            return &Templates[i];
    }
    return nullptr;
}

Unit* CurrentUnits(WindowTemplate* window) {
    return window->loaded ? window->loaded : window->units;
}

Unit* FindUnit(WindowTemplate* window, uint32_t number) {
    Unit* units = CurrentUnits(window);
    for (int32_t i = 0; i < window->unitCount; i++) {
        if (units[i].number == number)
            return &units[i];
    }
    return nullptr;
}

Unit* FindUnitByControl(WindowTemplate* window, HWND control) {
    if (!window->loaded || !control)
        return nullptr;
    for (int32_t i = 0; i < window->unitCount; i++) {
        if (window->loaded[i].control == control)
            return &window->loaded[i];
    }
    return nullptr;
}

bool AnyWindowLoaded() {
    for (int32_t i = 0; i < TemplateCount; i++) {
        if (Templates[i].loaded)
            return true;
    }
    return false;
}

bool IsWindowLoaded(uint32_t number) {
    WindowTemplate* window = FindWindowTemplate(number);
    return window && window->loaded;
}

void MakeWorkingCopy(WindowTemplate* window) {
    DropWorkingCopy(window);
    int32_t size = static_cast<int32_t>(sizeof(Unit)) * window->unitCount;
    window->loaded = static_cast<Unit*>(AllocateBlock(size));
    memcpy(window->loaded, window->units, static_cast<size_t>(size));
    for (int32_t i = 0; i < window->unitCount; i++)
        window->loaded[i].tagOwned = false;  // still the template's
}

void DropWorkingCopy(WindowTemplate* window) {
    if (!window->loaded)
        return;
    for (int32_t i = 0; i < window->unitCount; i++) {
        if (window->loaded[i].tagOwned)
            FreeBlock(window->loaded[i].tag);
    }
    FreeBlock(window->loaded);
    window->loaded = nullptr;
}

void FormWindowDestroyed(HWND hwnd) {
    WindowTemplate* window = FindLoadedWindow(hwnd);
    if (!window)
        return;
    DropWorkingCopy(window);
    if (QuitsWithLastWindow && !AnyWindowLoaded())
        PostQuitMessage(0);
}

void QuitWithLastWindow() {
    QuitsWithLastWindow = true;
}
