#pragma once

#include <QStringList>

#include <ostream>

// The administrator's token commands on the database ADatabase: "token add NAME" writes the new
// token alone on AOut, once; "token list" writes the tokens in use (name, creation, last use);
// "token revoke NAME" ends a token at once. Notes and errors go to AErr. Returns the exit code:
// 0 done, 1 failed (database, unknown or taken name), 2 not a token command.
int KWRunTokenCommand(const QString& ADatabase, const QStringList& AArguments, std::ostream& AOut,
                      std::ostream& AErr);
