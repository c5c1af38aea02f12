#pragma once
// A socket file that nobody listens on, as a program that crashed leaves it behind.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

inline void MakeDeadSocket(const QString& Path) {
    const int Handle = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(Handle, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    const QByteArray Name = QFile::encodeName(Path);
    ASSERT_LT(size_t(Name.size()), sizeof Address.sun_path);
    std::memcpy(Address.sun_path, Name.constData(), size_t(Name.size()));
    EXPECT_EQ(::bind(Handle, reinterpret_cast<const sockaddr*>(&Address), sizeof Address), 0);
    ::close(Handle);
}
