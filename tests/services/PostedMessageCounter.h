#pragma once
// Runs the posted messages and counts those of each number that reached the target.
#include "platform/PostedMessage.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>

#include <initializer_list>

class MessageCounter : public QObject {
public:
    explicit MessageCounter(std::initializer_list<unsigned> Messages) {
        for (const unsigned Msg : Messages)
            TMessageHandlers::Of(this).Set(Msg, [this](TMessage& Message) -> LRESULT {
                Received << Message.Msg;
                return 1;
            });
    }
    QList<unsigned> Deliver() {
        QCoreApplication::sendPostedEvents(this);
        return Received;
    }
    QList<unsigned> Received;
};
