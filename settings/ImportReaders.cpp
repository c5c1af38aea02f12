/*
 * Makes each reader on demand with the main window as parent. When the window deletes a reader,
 * its QPointer turns null, so the next request makes a new one and freeing stays harmless.
 */
#include "settings/ImportReaders.h"

#include "base/hooks/NeighbourServices.h"
#include "editor/import/ReadDoc.h"
#include "editor/import/XBiff.h"

#include <QPointer>

namespace {

QPointer<TXBiff> XlsReader;
QPointer<TReadDoc> DocReader;

} // namespace

TXBiff* EnsureXlsReader() {
    if (!XlsReader)
        XlsReader = new TXBiff(MainWindowForm.data());
    return XlsReader;
}

void FreeXlsReader() {
    delete XlsReader.data();
    XlsReader = nullptr;
}

TReadDoc* EnsureDocReader() {
    if (!DocReader)
        DocReader = new TReadDoc(MainWindowForm.data());
    return DocReader;
}

void FreeDocReader() {
    delete DocReader.data();
    DocReader = nullptr;
}
