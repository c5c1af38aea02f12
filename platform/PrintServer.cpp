#include "platform/PrintServer.h"

#include <cups/cups.h>

#include <memory>
#include <vector>

namespace {

QString LastServerError() {
    const char* text = cupsLastErrorString();
    return text && *text ? QString::fromUtf8(text) : QString::fromUtf8(ippErrorString(cupsLastError()));
}

// A sentence of ours, followed by the server's own words when it gave any.
QString WithServerWords(const QString& Sentence, const QString& Words) {
    return Words.isEmpty() ? Sentence : Sentence + QStringLiteral("\n") + Words;
}

struct TIppFree {
    void operator()(ipp_t* Response) const { ippDelete(Response); }
};

} // namespace

QString PrintQueueRefusal(const QString& Queue) {
    char uri[HTTP_MAX_URI];
    const QByteArray name = Queue.toUtf8();
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    // The request is freed by the call.
    const std::unique_ptr<ipp_t, TIppFree> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return WithServerWords(QStringLiteral("印刷サーバーにこのプリンターがありません。削除された可能性があります。"),
                               LastServerError());
    if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return WithServerWords(QStringLiteral("印刷サーバーに接続できません。"), LastServerError());
    if (!response || cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST)
        return WithServerWords(QStringLiteral("印刷サーバーがプリンターの状態を返しませんでした。"), LastServerError());
    ipp_attribute_t* message = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
    const QString said = message ? QString::fromUtf8(ippGetString(message, 0, nullptr)) : QString();
    ipp_attribute_t* state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED)
        return WithServerWords(QStringLiteral("プリンターが停止しています。"), said);
    ipp_attribute_t* accepting = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting && !ippGetBoolean(accepting, 0))
        return WithServerWords(QStringLiteral("プリンターが印刷を受け付けていません。"), said);
    return {};
}

QString SubmitPrintFile(const QString& Queue, const QString& File, const QString& Title,
                        const TPrintJobOptions& Options) {
    const QByteArray name = Queue.toUtf8(), file = File.toLocal8Bit(), title = Title.toUtf8();
    std::vector<cups_option_t> options{{const_cast<char*>("document-format"), const_cast<char*>(CUPS_FORMAT_PDF)}};
    for (const auto& [key, value] : Options)
        options.push_back({const_cast<char*>(key.constData()), const_cast<char*>(value.constData())});
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), file.constData(), title.constData(),
                                   static_cast<int>(options.size()), options.data());
    if (job > 0)
        return {};
    return WithServerWords(QStringLiteral("印刷サーバーがジョブを受け付けませんでした。"), LastServerError());
}
