#pragma once
// The line naming the user and the computer.
#include <QString>

// "USERNAME: " + user name + "  PCNAME: " + host name.
QString GetUserAndComputerText();
