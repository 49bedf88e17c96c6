#include "DriverManager.h"

#include "Connection.h"
#include "SQLException.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QUrl>

#include <memory>

namespace odbc {

namespace {

const QLatin1String kSqlitePrefix("sqlite:");
const QLatin1String kOdbcPrefix("odbc:");
const QLatin1String kMemoryDatabase(":memory:");

void requireDriver(const QString& driver) {
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        throw SQLException(
            QStringLiteral("the %1 database driver is not installed (Qt SQL plugin missing)")
                .arg(driver));
    }
}

bool isPostgresUrl(const QString& text) {
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

bool hasUrlScheme(const QString& text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(text).hasMatch();
}

// Names only the scheme: the rest of the text may hold a password.
SQLException unsupportedScheme(const QString& text) {
    return SQLException(QStringLiteral("unsupported kind of database \"%1\"; use a SQLite file, "
                                       "sqlite:PATH, odbc:DSN or postgresql://...")
                            .arg(QUrl(text).scheme()));
}

} // namespace

Connection* DriverManager::getConnection(const QString& connectionText) {
    const QString text = connectionText.trimmed();
    if (text.isEmpty())
        throw SQLException(QStringLiteral("no database given"));
    if (text.startsWith(kSqlitePrefix, Qt::CaseInsensitive))
        return openSqlite(text.mid(kSqlitePrefix.size()));
    if (text.startsWith(kOdbcPrefix, Qt::CaseInsensitive))
        return openOdbc(text.mid(kOdbcPrefix.size()));
    if (isPostgresUrl(text))
        return openPostgres(text);
    if (hasUrlScheme(text))
        throw unsupportedScheme(text);
    return openSqlite(text);
}

Connection* DriverManager::openSqlite(const QString& path) {
    const QLatin1String driver("QSQLITE");
    requireDriver(driver);
    // SQLite would silently create a missing file; a typo must not yield an empty rule set.
    if (path != kMemoryDatabase && !QFileInfo(path).isFile())
        throw SQLException(QStringLiteral("unable to open database file: %1").arg(path));
    std::unique_ptr<Connection> connection(new Connection(driver));
    connection->database().setDatabaseName(path);
    connection->open();
    return connection.release();
}

Connection* DriverManager::openOdbc(const QString& connectionString) {
    const QLatin1String driver("QODBC");
    requireDriver(driver);
    if (connectionString.isEmpty())
        throw SQLException(QStringLiteral("no ODBC data source given"));
    std::unique_ptr<Connection> connection(new Connection(driver));
    connection->database().setDatabaseName(connectionString);
    connection->open();
    return connection.release();
}

Connection* DriverManager::openPostgres(const QString& text) {
    const QLatin1String driver("QPSQL");
    requireDriver(driver);
    const QUrl url(text, QUrl::StrictMode);
    const QString database = url.path().mid(1);
    if (!url.isValid() || url.host().isEmpty() || database.isEmpty()) {
        throw SQLException(QStringLiteral("not a PostgreSQL address of the form "
                                          "postgresql://user:password@host:port/database: %1")
                               .arg(url.toDisplayString(QUrl::RemovePassword)));
    }
    std::unique_ptr<Connection> connection(new Connection(driver));
    QSqlDatabase& db = connection->database();
    db.setHostName(url.host());
    if (url.port() != -1)
        db.setPort(url.port());
    db.setUserName(url.userName());
    db.setPassword(url.password());
    db.setDatabaseName(database);
    // An unreachable host should fail within seconds, not hang the start-up.
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    connection->open();
    return connection.release();
}

} // namespace odbc
