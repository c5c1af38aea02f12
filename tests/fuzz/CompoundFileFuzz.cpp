// The compound-file reader: the file opened, then the streams the importers look for read.
#include "platform/CompoundFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TCompoundFile storage;
    if (!storage.Open(QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size))))
        return 0;
    for (const char16_t* name : {u"Workbook", u"Book", u"WordDocument", u"1Table", u"0Table"}) {
        try {
            storage.ReadRootStream(QStringView(name));
        } catch (const ECompoundFileError&) {
        }
    }
    return 0;
}
