#include "DriverManager.h"

#include "Connection.h"
#include "ResultSet.h"
#include "SQLException.h"
#include "Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<odbc::Connection> connect(const QString& text) {
    return std::unique_ptr<odbc::Connection>(odbc::DriverManager::getConnection(text));
}

bool createEmptyFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

TEST(DriverManagerTest, MissingSqliteFileIsNeitherOpenedNorCreated) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rules.db"));
    for (const QString& text : {path, QStringLiteral("sqlite:") + path}) {
        SCOPED_TRACE(qPrintable(text));
        try {
            connect(text);
            ADD_FAILURE() << "no exception";
        } catch (const odbc::SQLException& e) {
            EXPECT_EQ(e.getMessage(), QStringLiteral("unable to open database file: ") + path);
        }
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    // A folder is no database file either.
    EXPECT_THROW(connect(dir.path()), odbc::SQLException);
}

TEST(DriverManagerTest, OpensExistingSqliteFileWithOrWithoutPrefix) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rules.db"));
    ASSERT_TRUE(createEmptyFile(path));
    {
        auto writer = connect(QStringLiteral("sqlite:") + path);
        EXPECT_EQ(writer->driverName(), QStringLiteral("QSQLITE"));
        writer->execute(QStringLiteral("CREATE TABLE [info Size] (Id INTEGER, Name TEXT)"));
        writer->execute(QStringLiteral("INSERT INTO [info Size] VALUES (5, 'Medium')"));
    }
    auto reader = connect(path);
    std::unique_ptr<odbc::Statement> statement(reader->createStatement());
    odbc::ResultSet* rs = statement->executeQuery(QStringLiteral("SELECT Name FROM [info Size]"));
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getString(1), QStringLiteral("Medium"));
}

TEST(DriverManagerTest, ConnectionsToOneFileAreIndependent) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rules.db"));
    ASSERT_TRUE(createEmptyFile(path));
    auto first = connect(path);
    auto second = connect(path);
    first->execute(QStringLiteral("CREATE TABLE [types Set] (Id INTEGER)"));
    first->execute(QStringLiteral("INSERT INTO [types Set] VALUES (1), (2)"));
    first.reset();
    std::unique_ptr<odbc::Statement> statement(second->createStatement());
    odbc::ResultSet* rs =
        statement->executeQuery(QStringLiteral("SELECT COUNT(*) AS RecordCount FROM [types Set]"));
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getInt(QStringLiteral("RecordCount")), 2);
}

TEST(DriverManagerTest, RefusesUnknownOrUnreachableEngines) {
    const char* const texts[] = {
        "",
        "   ",
        "mysql://hoard@localhost/rules",
        // Port 1 on the loopback has no server: the connection is refused at once.
        "postgresql://hoard:secret@127.0.0.1:1/rules",
        "postgresql://",
        "odbc:DSN=hoard-no-such-data-source",
        "odbc:",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        try {
            connect(QString::fromUtf8(text));
            ADD_FAILURE() << "no exception";
        } catch (const odbc::SQLException& e) {
            EXPECT_FALSE(e.getMessage().trimmed().isEmpty());
            EXPECT_FALSE(e.getMessage().contains(QStringLiteral("secret"))) << e.what();
        }
    }
}

} // namespace
