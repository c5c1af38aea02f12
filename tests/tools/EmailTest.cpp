// The mail component over a stand-in for the desktop's mail hand-over that writes down its
// arguments.
#include "tools/Email.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

namespace {

// Puts a script named xdg-email into a temporary folder and makes that folder the whole PATH, so a
// desktop's real mail program cannot be found by name. A test sends a message and then reads
// through Arguments() what the script was given.
class Email : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        FSavedPath = qgetenv("PATH");
        qputenv("PATH", Dir.path().toLocal8Bit());
        QFile Script(Dir.filePath(QStringLiteral("xdg-email")));
        ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
        // Each argument ends with a NUL because a mail body may itself hold line breaks. The list
        // is written to a .part file and then renamed, so a reader that sees the final name finds
        // it complete. mv needs its full path, as PATH no longer leads to it.
        Script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\n"
                                    "/bin/mv '%1.part' '%1'\n")
                         .arg(Received())
                         .toUtf8());
        Script.close();
        Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override { qputenv("PATH", FSavedPath); }

    QString Received() const { return Dir.filePath(QStringLiteral("received")); }
    // The content is the file's own name, so a later copy can be traced back to its source.
    QString MakeFile(const QString& Name) const {
        QFile File(Dir.filePath(Name));
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Name.toUtf8());
        return File.fileName();
    }
    // The arguments the stand-in got, once it ran.
    QStringList Arguments() const {
        QElapsedTimer Clock;
        Clock.start();
        // The hand-over runs as a separate process, so its result file can appear after SendMail
        // has returned; after five seconds the wait ends and the list stays empty.
        while (!QFileInfo::exists(Received()) && Clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QFile File(Received());
        if (!File.open(QIODevice::ReadOnly))
            return {};
        // Skipping empty parts drops the piece behind the last NUL, and also means that an empty
        // argument would not show up.
        return QString::fromUtf8(File.readAll()).split(QChar(0), Qt::SkipEmptyParts);
    }

    QTemporaryDir Dir;

private:
    QByteArray FSavedPath;
};

TEST_F(Email, RecipientsSubjectBodyAndAttachmentsReachTheHandOver) {
    const QString Short = MakeFile(QStringLiteral("a.txt"));
    const QString Long = MakeFile(QStringLiteral("verylongfilename.txt"));
    TEmail Mail;
    // The empty recipient must disappear without leaving a lone --to, and the blanks around the
    // Bcc address below must be trimmed.
    Mail.Recipient = QStringList{"to@example.org", "", "Second <two@example.org>"};
    Mail.CC = QStringList{"cc@example.org"};
    Mail.Bcc = QStringList{" hidden@example.org "};
    // 300 characters go in and 255 are expected out, counted in characters and not in UTF-8 bytes.
    Mail.SetSubject(QString(300, QChar(u'件')));
    Mail.Text = QStringLiteral("本文\r\n");
    Mail.Attachment = QStringList{Short, Long};
    int Before = 0, After = 0;
    Mail.OnBeforeSendMail = [&] { ++Before; };
    Mail.OnAfterSendMail = [&] { ++After; };
    ASSERT_EQ(Mail.SendMail(), 0);
    EXPECT_EQ(Before, 1);
    EXPECT_EQ(After, 1);
    const QStringList Got = Arguments();
    // Two recipients, one CC, one Bcc, subject, body and two attachments make eight pairs of
    // option and value.
    ASSERT_EQ(Got.size(), 16) << Got.join(u'|').toStdString();
    EXPECT_EQ(Got.mid(0, 14), (QStringList{"--to", "to@example.org", "--to", "Second <two@example.org>", "--cc",
                                           "cc@example.org", "--bcc", "hidden@example.org", "--subject",
                                           QString(255, QChar(u'件')), "--body", "本文\r\n", "--attach", Short}));
    // The long name is shown shortened: the mail program sees a copy under that name.
    EXPECT_EQ(Got.at(14), QStringLiteral("--attach"));
    EXPECT_EQ(QFileInfo(Got.at(15)).fileName(), QStringLiteral("verylong.txt"));
    QFile Copy(Got.at(15));
    ASSERT_TRUE(Copy.open(QIODevice::ReadOnly));
    // The shortened name belongs to a copy, so the original's bytes must be found in it.
    EXPECT_EQ(Copy.readAll(), QByteArray("verylongfilename.txt"));

    // Without shortening the file goes as it is; a long text replaces Text.
    QFile::remove(Received());
    TEmail Plain;
    Plain.TruncAttFN = false;
    Plain.Text = QStringLiteral("ignored");
    Plain.SetLongText(QStringLiteral("long"));
    Plain.Attachment = QStringList{Long};
    ASSERT_EQ(Plain.SendMail(), 0);
    EXPECT_EQ(Arguments(), (QStringList{"--body", "long", "--attach", Long}));
}

TEST_F(Email, AMissingAttachmentOrAnOverlongTextStopsTheMessageAndNoHandOverStopsEverything) {
    TEmail Mail;
    QList<int> Errors;
    Mail.OnMapiError = [&](int Code) { Errors.append(Code); };
    Mail.Attachment = QStringList{Dir.filePath(QStringLiteral("gone.txt"))};
    EXPECT_EQ(Mail.SendMail(), MAPI_E_ATTACHMENT_NOT_FOUND);
    // The missing file would otherwise go on stopping the message and the text limit would not be
    // reached.
    Mail.Attachment.clear();
    // A text of exactly kMailArgumentLimit characters is already refused.
    Mail.SetLongText(QString(kMailArgumentLimit, QChar(u'x')));
    EXPECT_EQ(Mail.SendMail(), MAPI_E_TEXT_TOO_LARGE);
    EXPECT_EQ(Errors, (QList<int>{MAPI_E_ATTACHMENT_NOT_FOUND, MAPI_E_TEXT_TOO_LARGE}));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    // Neither refused message may have reached the script.
    EXPECT_FALSE(QFileInfo::exists(Received()));

    EXPECT_TRUE(TEmail::MapiAvail());
    // Removing the script changes the answer of MapiAvail within the same process, so it must look
    // again on each call. SendMail then throws, while the failures above came back as codes.
    QFile::remove(Dir.filePath(QStringLiteral("xdg-email")));
    EXPECT_FALSE(TEmail::MapiAvail());
    EXPECT_THROW(Mail.SendMail(), EMapiUnavailable);
}

TEST(EmailNames, LongAttachmentNamesAreShortened) {
    // Names of up to 12 characters stay, as "twelve_chars" does. With one dot or none the stem is
    // cut to 8 characters: "verylong" plus ".txt". The two names with more dots keep their last 12
    // characters, so "report.final.draft.txt" ends as "al.draft.txt".
    const std::pair<const char*, const char*> Cases[] = {
        {"verylongfilename.txt", "verylong.txt"},     {"short.txt", "short.txt"},
        {"twelve_chars", "twelve_chars"},             {"abcdefghijklmnop", "abcdefgh"},
        {"a.b.verylongextension", "ongextension"},    {"report.final.draft.txt", "al.draft.txt"},
    };
    for (const auto& [Name, Shown] : Cases)
        EXPECT_EQ(ShortAttachmentName(QString::fromLatin1(Name)), QString::fromLatin1(Shown)) << Name;
}

} // namespace
