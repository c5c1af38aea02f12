#include "platform/PrintServer.h"

#include "platform/LibraryCalls.h"

#include <cups/cups.h>

#include <memory>
#include <vector>

namespace {

// The print server's client library, loaded when the first print asks for it: linked to the program,
// it and what it needs (TLS, Kerberos, service discovery) would be loaded at every start.
struct TClientCalls {
    decltype(&cupsLastError) LastError = nullptr;
    decltype(&cupsLastErrorString) LastErrorString = nullptr;
    decltype(&ippErrorString) ErrorString = nullptr;
    decltype(&httpAssembleURIf) AssembleUri = nullptr;
    decltype(&ippPort) Port = nullptr;
    decltype(&ippNewRequest) NewRequest = nullptr;
    decltype(&ippAddString) AddString = nullptr;
    decltype(&ippAddStrings) AddStrings = nullptr;
    decltype(&cupsDoRequest) DoRequest = nullptr;
    decltype(&ippDelete) Delete = nullptr;
    decltype(&ippFindAttribute) FindAttribute = nullptr;
    decltype(&ippGetString) GetString = nullptr;
    decltype(&ippGetInteger) GetInteger = nullptr;
    decltype(&ippGetBoolean) GetBoolean = nullptr;
    decltype(&cupsPrintFile2) PrintFile = nullptr;
    QString Missing; // why the library could not be used; empty when every call was found
};

const TClientCalls& Client() {
    static const TClientCalls calls = [] {
        TClientCalls c;
        // Stays loaded for the life of the process.
        static QLibrary library(QStringLiteral("libcups.so.2"));
        if (!library.load()) {
            c.Missing = library.errorString();
            return c;
        }
        const auto find = [&](auto& call, const char* name) {
            if (!ResolveCall(library, name, call) && c.Missing.isEmpty())
                c.Missing = QStringLiteral("libcups.so.2: ") + QString::fromLatin1(name);
        };
        find(c.LastError, "cupsLastError");
        find(c.LastErrorString, "cupsLastErrorString");
        find(c.ErrorString, "ippErrorString");
        find(c.AssembleUri, "httpAssembleURIf");
        find(c.Port, "ippPort");
        find(c.NewRequest, "ippNewRequest");
        find(c.AddString, "ippAddString");
        find(c.AddStrings, "ippAddStrings");
        find(c.DoRequest, "cupsDoRequest");
        find(c.Delete, "ippDelete");
        find(c.FindAttribute, "ippFindAttribute");
        find(c.GetString, "ippGetString");
        find(c.GetInteger, "ippGetInteger");
        find(c.GetBoolean, "ippGetBoolean");
        find(c.PrintFile, "cupsPrintFile2");
        return c;
    }();
    return calls;
}

QString ClientMissing() {
    return QStringLiteral("印刷サーバーのクライアントライブラリを読み込めません。\n") + Client().Missing;
}

QString LastServerError() {
    const char* text = Client().LastErrorString();
    return text && *text ? QString::fromUtf8(text) : QString::fromUtf8(Client().ErrorString(Client().LastError()));
}

// A sentence of ours, followed by the server's own words when it gave any.
QString WithServerWords(const QString& Sentence, const QString& Words) {
    return Words.isEmpty() ? Sentence : Sentence + QStringLiteral("\n") + Words;
}

// Why the server did not answer a request, Otherwise followed by the server's words for the statuses
// without a sentence of ours. A printer the server does not know and a server that cannot be reached
// are said in our words alone: the library's text for them is the error of a call inside it ("No
// such file or directory", "Bad file descriptor"), which tells the user nothing.
QString RequestFailure(const QString& Otherwise) {
    switch (Client().LastError()) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("印刷サーバーにこのプリンターがありません。削除された可能性があります。");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("印刷サーバーに接続できません。");
    default:
        return WithServerWords(Otherwise, LastServerError());
    }
}

struct TIppFree {
    void operator()(ipp_t* Response) const { Client().Delete(Response); }
};

} // namespace

QString PrintQueueRefusal(const QString& Queue) {
    const TClientCalls& cups = Client();
    if (!cups.Missing.isEmpty())
        return ClientMissing();
    char uri[HTTP_MAX_URI];
    const QByteArray name = Queue.toUtf8();
    cups.AssembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.Port(), "/printers/%s",
                     name.constData());
    ipp_t* request = cups.NewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.AddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-is-accepting-jobs"};
    cups.AddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    // The request is freed by the call.
    const std::unique_ptr<ipp_t, TIppFree> response(cups.DoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response || cups.LastError() >= IPP_STATUS_ERROR_BAD_REQUEST)
        return RequestFailure(QStringLiteral("印刷サーバーがプリンターの状態を返しませんでした。"));
    ipp_attribute_t* message = cups.FindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
    const QString said = message ? QString::fromUtf8(cups.GetString(message, 0, nullptr)) : QString();
    ipp_attribute_t* state = cups.FindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    if (state && cups.GetInteger(state, 0) == IPP_PSTATE_STOPPED)
        return WithServerWords(QStringLiteral("プリンターが停止しています。"), said);
    ipp_attribute_t* accepting = cups.FindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting && !cups.GetBoolean(accepting, 0))
        return WithServerWords(QStringLiteral("プリンターが印刷を受け付けていません。"), said);
    return {};
}

QString SubmitPrintFile(const QString& Queue, const QString& File, const QString& Title,
                        const TPrintJobOptions& Options) {
    const TClientCalls& cups = Client();
    if (!cups.Missing.isEmpty())
        return ClientMissing();
    const QByteArray name = Queue.toUtf8(), file = File.toLocal8Bit(), title = Title.toUtf8();
    std::vector<cups_option_t> options{{const_cast<char*>("document-format"), const_cast<char*>(CUPS_FORMAT_PDF)}};
    for (const auto& [key, value] : Options)
        options.push_back({const_cast<char*>(key.constData()), const_cast<char*>(value.constData())});
    const int job = cups.PrintFile(CUPS_HTTP_DEFAULT, name.constData(), file.constData(), title.constData(),
                                   static_cast<int>(options.size()), options.data());
    if (job > 0)
        return {};
    // The library says little of why (a queue it cannot find may be a server it cannot reach): the
    // queue's state tells, with the reason its keeper gave.
    const QString failure = RequestFailure(QStringLiteral("印刷サーバーがジョブを受け付けませんでした。"));
    const QString refusal = PrintQueueRefusal(Queue);
    return refusal.isEmpty() ? failure : refusal;
}
