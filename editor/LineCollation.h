#pragma once
// Collation keys for sorting lines in the order of the Japanese locale, letters compared without
// case. A key is a byte string ended by a NUL; two keys compare as their lines do (strcmp order).
#include <cstring>
#include <string>
#include <string_view>

struct UCollator;

class TLineCollator {
public:
    TLineCollator();
    ~TLineCollator();
    TLineCollator(const TLineCollator&) = delete;
    TLineCollator& operator=(const TLineCollator&) = delete;

    // Appends the key of Line (Shift-JIS text) to Keys, with its ending NUL.
    void AppendKey(std::string_view Line, std::string& Keys);

private:
    UCollator* FCollator = nullptr;
};

inline int CompareCollationKeys(const char* A, const char* B) { return std::strcmp(A, B); }
