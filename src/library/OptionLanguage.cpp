/*
 * Calls UpdateLang on the system translations, or nothing without them.
 */
#include "library/OptionLanguage.h"

#include "library/LSys.h"

namespace Libraries {

void OptionLanguage::Run() {
    if (LSys::tem && LSys::tem->translations) LSys::tem->translations->UpdateLang();
}

}  // namespace Libraries
