#pragma once
// The calls of a library loaded at run time, each found by its name into a pointer of its own type.
#include <QLibrary>

// Whether Library exports Name; Call holds it, or null.
template <typename T> bool ResolveCall(QLibrary& Library, const char* Name, T& Call) {
    Call = reinterpret_cast<T>(Library.resolve(Name));
    return Call != nullptr;
}
