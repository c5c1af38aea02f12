#pragma once
// A file dialog whose name box takes a pattern as well as a name: "*.txt", "a?.csv", several joined
// by ";", with or without a folder before them. Enter (or the dialog's button) on a pattern lists the
// folder's files that match it, as users of file dialogs expect, instead of choosing a file named
// after the pattern.
#include <QFileDialog>

class TPatternFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TPatternFileDialog(QWidget* Parent = nullptr);

    // Lists the files that match the pattern in the name box (turning to its folder first when it
    // names one); false, with nothing changed, when the box holds a plain name.
    bool ListTypedPattern();
    // The first chosen file. The toolkit hands a name starting with ':' back as it was typed (it
    // takes such a name for one of its resources): here it is a file in the dialog's folder.
    QString ChosenFile() const;

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The save and open boxes of the programs' commands, each a dialog of the kind above, titled Title,
// with the toolkit's filter text ("PDF (*.pdf)", several joined by ";;"). Empty when cancelled.
// The save box opens on Suggested: a folder, or a file name in its folder; a name typed without an
// extension gets that of the first file type when the type is one pattern ("*.pdf").
QString ChooseSaveFileName(QWidget* Owner, const QString& Title, const QString& Suggested, const QString& Filter);
// The open box opens on Folder and takes only an existing file.
QString ChooseOpenFileName(QWidget* Owner, const QString& Title, const QString& Folder, const QString& Filter);
