// Shows the grep window's result part after a real search run: the result toolbar, the result grid
// and the preview of the current hit, to look at it or to take a screenshot of it:
//
//     ShowGrepResults FOLDER MASK FIND [--shot PNG] [--row N] [--theme NAME]
//
// With --shot the picture is saved and the program ends (QT_QPA_PLATFORM=offscreen needs no display).
#include "grep/GrepDriver.h"
#include "grep/GrepResultActions.h"
#include "grep/GrepThemedControls.h"
#include "editor/MorvaEditorExGrep.h"
#include "grep/MorvaUnicodeStrGridGrep.h"
#include "base/controls/ThemeColors.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString shot;
    int row = 1;
    QString theme = QStringLiteral("OfficeXP");
    for (qsizetype k = 0; k + 1 < args.size();) {
        if (args[k] == QLatin1String("--shot")) {
            shot = args[k + 1];
            args.remove(k, 2);
        } else if (args[k] == QLatin1String("--theme")) {
            theme = args[k + 1];
            args.remove(k, 2);
        } else if (args[k] == QLatin1String("--row")) {
            row = args[k + 1].toInt();
            args.remove(k, 2);
        } else {
            ++k;
        }
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: ShowGrepResults FOLDER MASK FIND [--shot PNG] [--row N] [--theme NAME]\n");
        return 2;
    }

    TBXSetTheme(theme);
    QWidget window;
    window.setWindowTitle(QStringLiteral("[") + args[2] + QStringLiteral("] MorvaSift7"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolbar = new QToolBar(&window);
    toolbar->setMovable(false);
    const auto action = [toolbar](const char16_t* Text, const char16_t* Hint) {
        QAction* a = toolbar->addAction(QString::fromUtf16(Text));
        a->setToolTip(QString::fromUtf16(Hint));
        return a;
    };
    action(u"CSV", u"カンマ切りテキストで保存");
    action(u"TSV", u"タブ切りテキストで保存");
    toolbar->addSeparator();
    auto* listKind = new QComboBox(toolbar);
    listKind->addItems(ResultListEntries());
    listKind->setCurrentIndex(kDetailListIndex);
    toolbar->addWidget(listKind);
    action(u"出力", u"エディタに出力");
    toolbar->addWidget(new TTBXMorvaAutoWidthItem(toolbar));
    auto* version = new TTBXMorvaLabel(toolbar);
    version->setText(QStringLiteral("MorvaSift7 "));
    toolbar->addWidget(version);
    layout->addWidget(toolbar);

    auto* splitter = new QSplitter(Qt::Vertical, &window);
    auto* grid = new TMorvaUnicodeStrGridGrep(splitter);
    auto* preview = new TMorvaEditorExGrep(splitter);
    preview->Leftbar()->SetVisible(true);
    splitter->setSizes({330, 270});
    layout->addWidget(splitter, 1);
    auto* status = new QStatusBar(&window);
    layout->addWidget(status);

    TGrepConditions cond;
    cond.ComboBoxDir = args[0];
    cond.ComboBoxFile = args[1];
    cond.ComboBoxFindStr = args[2];
    TGrepHost host;
    host.AddResultRow = [grid](const TGrepResultRow& Row) { grid->AddResultRow(Row); };
    host.ClearResults = [grid] { grid->ClearResults(); };
    host.BeginFile = [grid] { grid->LockRedraw(); };
    host.EndFile = [grid](bool) {
        grid->AutoSizeColumns();
        grid->UnlockRedraw();
    };
    host.SetStatus = [status](const QString& Text) { status->showMessage(Text); };
    grid->SearchFolder = cond.ComboBoxDir;
    TGrepHistories histories;
    TGrepDriver driver(cond, host, histories);
    TGrepResultActions actions(*grid, cond);
    actions.Preview = preview;
    actions.Driver = &driver;
    // As in the grep window: a click on a row, or a key that moves to another, shows its hit.
    QObject::connect(grid, &TStringGridCore::CellClicked, grid, [&actions] { actions.ShowHitPreview(); });

    window.resize(900, 640);
    window.show();
    driver.StartSearch();
    grid->FinishRows();
    grid->AutoSizeColumns();
    grid->SetRow(std::min(row, grid->RowCount() - 1));
    actions.ShowHitPreview();
    if (shot.isEmpty())
        return app.exec();
    app.processEvents();
    return window.grab().save(shot) ? 0 : 1;
}
