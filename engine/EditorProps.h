#pragma once
// What the editor's option objects (caret, marks, margins, bars, speed) share: the error of an
// assignment between unrelated classes and the setter that tells the owner of a real change.
#include "engine/NotifyPersistent.h"

#include <QObject>
#include <stdexcept>

// Raised when an option object is assigned from an object of another class.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises "Cannot assign a <source class> to a <destination class>" ("nil" for a missing source).
[[noreturn]] void AssignError(const QObject* Source, const QObject* Dest);

// Source as T for Dest's Assign; raises the assign error when Source is not a T.
template <class T> const T& AssignSource(const QObject* Source, const QObject* Dest) {
    if (const T* typed = qobject_cast<const T*>(Source))
        return *typed;
    AssignError(Source, Dest);
}

// Stores Value and notifies Object's owner, only when Value differs from what is stored.
template <class T> void SetSignalling(TNotifyPersistent& Object, T& Field, const T& Value) {
    if (Field == Value)
        return;
    Field = Value;
    Object.Changed();
}
