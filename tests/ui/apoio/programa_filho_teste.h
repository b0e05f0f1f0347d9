#pragma once
// A run of this test program of its own, started by one of its tests for a few of its tests. Under
// sharding (ctest, or a runner that splits the tests between processes) GoogleTest reads its share
// from the environment: a child given the parent's share would run only that share of the tests its
// filter picks, and the status file is the parent's to tell.

#include <QProcessEnvironment>
#include <QString>

namespace programa_filho
{

// This process's environment, without its share of the tests: the child runs every test its filter
// picks.
inline QProcessEnvironment Ambiente()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variavel : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        ambiente.remove(QString::fromLatin1(variavel));
    return ambiente;
}

} // namespace programa_filho
