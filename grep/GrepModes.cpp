// The work of the modes that change a file in the work editor, and the refine search.
#include "grep/GrepDriver.h"

#include "grep/GrepEncodings.h"
#include "platform/FileNameCodec.h"
#include "grep/MorvaEditorSpGrep.h"

#include <QCoreApplication>

#include <algorithm>
#include <sys/stat.h>

// Edits files one after another in the single work editor and sends changed text to the writer.
// For each file, ProcessFileByMode sets the search options, hands over the text, then lets
// RunChangingMode edit it, so no step may rely on what the previous file left. The refine click
// takes another path: it runs the earlier hit files through RefineFile, without the work editor's
// text.
bool TGrepDriver::SearchCanMatch() const {
    // Only these two exact patterns are refused: "^a" passes, and so does "^" in a plain text
    // search.
    return !(FCond.CheckBoxRegexp && (FCond.ComboBoxFindStr == u"^" || FCond.ComboBoxFindStr == u"$"));
}

bool TGrepDriver::ApplySearchOptions() {
    FEditor->SetExSearchOptions(GetSearchOptions());
    if (!SearchCanMatch()) {
        Status(QStringLiteral("検索結果が0バイトになる検索はサポートされていません。"));
        return false;
    }
    FEditor->SetFindString(FindBytes());
    return true;
}

void TGrepDriver::ProcessFileByMode(const QString& Path, TGrepFileText&& File, TRoundTrip Check) {
    const bool searchable = ApplySearchOptions();
    // Leans on the order of the modes: one up to gmDeleteLines needs the find string, a later one
    // goes on without it.
    if (!searchable && FMode <= gmDeleteLines)
        return;
    FEditor->TakeFile(Path, std::move(File), Check);
    if (!FCancel)
        RunChangingMode(Path);
}

void TGrepDriver::RunChangingMode(const QString& Path) {
    TMorvaEditorSpGrep& editor = *FEditor;
    switch (FMode) {
    case gmDeleteLines:
        if (const int count = editor.DeleteLinesByHits(FCond.ComboBoxDelete == 0); count > 0)
            WriteIfSafe(Path, QString::number(count) + QStringLiteral(" 行削除しました。"));
        break;
    case gmConvertEncoding: {
        if (editor.RoundTrip() == TRoundTrip::Undetermined) {
            AddRow(TGrepResultRow::Message(Path, QStringLiteral("文字コードの判別に失敗しました。"), true));
            break;
        }
        const std::uint8_t target = EncodingCodeOfIndex(FCond.ComboBoxEncodeTo);
        // Encoding and breaks are judged apart but written once: a file already in the target
        // encoding with mixed breaks is still rewritten.
        bool changed = false;
        if (target != editor.FEncoding) {
            editor.FEncoding = target;
            changed = true;
        }
        // A file whose lines end alike in the chosen break is left; one with mixed breaks is not.
        if (FCond.ComboBoxCRLFTo != 0 &&
            (FCond.ComboBoxCRLFTo != editor.FLineEnd || editor.HasMixedLineBreaks())) {
            editor.SetUniformLineEnd(FCond.ComboBoxCRLFTo);
            changed = true;
        }
        if (changed)
            WriteIfSafe(Path, ShortEncodingName(target) + QStringLiteral("変換に成功しました。"));
        break;
    }
    case gmIndent: {
        // toInt() gives 0 for text that is no number, so "" and "-4" both become a width of 1.
        editor.Caret()->SetTabSpaceCount(std::max(FCond.ComboBoxTabCount.toInt(), 1));
        const int count = FCond.RadioTabToSP ? editor.TabsToSpacesAll(true) : editor.IndentToTabsAll(true);
        if (count > 0)
            WriteIfSafe(Path, QString::number(count) + QStringLiteral("箇所インデント変換しました。"));
        break;
    }
    case gmTrim:
        if (const int count = editor.TrimLineEnds(); count > 0)
            WriteIfSafe(Path, QString::number(count) + QStringLiteral("行の行末を削除しました。"));
        break;
    case gmSearch:
    case gmReplace: // on the worker threads
        break;
    }
}

void TGrepDriver::WriteIfSafe(const QString& Path, const QString& Message) {
    // The text in the editor is what the file would become.
    AddRow(FWriter.WriteIfRoundTrips(FEditor->RoundTrip(), FEditor->GetDocumentText(true), FEditor->SaveFormat(), Path,
                                     Message));
}

// ---- The refine search

void TGrepDriver::TBXButtonShiborikomiClick() {
    if (FHitFiles.isEmpty() || FRunning || !TextsUsable(gmSearch))
        return;
    if (FCancel) {
        Status(QStringLiteral("キャンセルされました。"));
        FinishRun();
        return;
    }
    // MakeRunSearch fills the matcher pool only for search and replace; under a later mode left
    // from the last run, Take would wait forever.
    FMode = gmSearch;
    PrepareRun();
    FHistories.AddToHistory(FHistories.MRUString, FCond.ComboBoxFindStr);
    // A copy is walked because TakeOutcome appends to FHitFiles during the loop.
    const QStringList files = FHitFiles;
    FHitFiles.clear();
    QStringList kept;
    for (const QString& path : files) {
        // The stop button reaches the flag only through the event loop.
        QCoreApplication::processEvents();
        if (FCancel) {
            Status(QStringLiteral("キャンセルされました。"));
            break;
        }
        struct stat status {};
        // A file that has since vanished or is no regular file drops out without a row.
        if (::stat(EncodeFileName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        FileStatus(path);
        try {
            if (RefineFile(path))
                kept << path;
        } catch (const std::exception&) {
            // RefineFile handles the retry limit of a single file itself; an exception that gets
            // here ends the loop.
            Status(QStringLiteral("検索条件が不正です。"));
            break;
        }
    }
    FHitFiles = kept;
    FinishRun();
}
