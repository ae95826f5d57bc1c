#include "frame/ui/form.h"

bool ReadWindowTemplates(const FormData* form) {
    return form == nullptr;
}

void ReleaseWindowTemplates() {
}
