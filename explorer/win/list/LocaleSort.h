// The comparisons of the column sort as the system makes them: texts by the user's locale
// (lstrcmpA, case-sensitive) with the locale's sort keys, dates by the user's regional settings.
#pragma once
#include "core/SortKeys.h"

namespace quillon {

class LocaleSortCalls : public SortCalls {
public:
    // Takes the regional date settings of this moment.
    LocaleSortCalls();
    int CompareText(const char* a, const char* b) const override;
    bool ReadDateTime(const char* text, double& value) const override;
    bool TextSortKey(const char* text, std::string& key) const override;

private:
    DateFormat dates_;
};

}
