#pragma once

#include <QDateTime>

// The database server's current date and time.
QDateTime DataHoraServidor();
