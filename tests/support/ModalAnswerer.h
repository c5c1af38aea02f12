#pragma once
// Answers every message form that comes up modally from a script (Cancel once the script is used
// up), and keeps what each form said.
#include "base/messages/MessageDialogs.h"

#include <QApplication>
#include <QTimer>

#include <deque>
#include <vector>

class ModalAnswerer {
public:
    explicit ModalAnswerer(std::deque<int> Answers) : FAnswers(std::move(Answers)) {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            auto* Box = qobject_cast<TMorvaMessageForm*>(QApplication::activeModalWidget());
            if (!Box || !Box->isVisible())
                return;
            Texts.push_back(Box->GetCopyText());
            const int Answer = FAnswers.empty() ? mrCancel : FAnswers.front();
            if (!FAnswers.empty())
                FAnswers.pop_front();
            Box->done(Answer);
        });
        FTimer.start(5);
    }
    std::size_t Unused() const { return FAnswers.size(); }
    std::vector<QString> Texts;

private:
    std::deque<int> FAnswers;
    QTimer FTimer;
};
