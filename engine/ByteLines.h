#pragma once
// Shift-JIS string lists as the byte lists of the component stream: each line keeps every byte,
// where a way through UTF-16 would turn codes with two forms (the NEC and IBM extensions) into one.
#include "platform/TStrings.h"

#include <QByteArrayList>

QByteArrayList ToByteLines(const TStrings& List);
// Replaces the items of List, inside one update.
void FromByteLines(const QByteArrayList& Lines, TStrings& List);
