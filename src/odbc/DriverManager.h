#pragma once

#include <QString>

namespace odbc {

class Connection;

// Opens connections. The connection text picks the engine:
//   PATH or sqlite:PATH              an existing SQLite file (sqlite::memory: for a scratch one)
//   odbc:DSN-or-connection-string    unixODBC
//   postgresql://user:pass@host:port/db
// A SQLite file is never created here: to start a new database, create the empty file first.
class DriverManager {
public:
    DriverManager() = delete;

    // The caller owns the result. Throws SQLException when the engine is unknown, its driver is
    // missing, or the database does not open.
    static Connection* getConnection(const QString& connectionText);

private:
    static Connection* openSqlite(const QString& path);
    static Connection* openOdbc(const QString& connectionString);
    static Connection* openPostgres(const QString& url);
};

} // namespace odbc
