/*
 * Checks how the store is opened against data directories in good, damaged, foreign and forbidden
 * states. A test builds a temporary directory, puts it into one state through SqliteStore, raw
 * SQLite or plain file writes, then opens it with OpenStore or OpenStoreForReading. It then looks
 * at the values the store gives, the persistent flag and the messages, and at the directory
 * itself, where AsideFiles finds what was moved away. Work that must drop its rights or die
 * halfway runs in a child process and reports through its exit status. A store is closed before
 * its file is edited or opened again, so that later reads come from the disk.
 */
#include "platform/sqlite/open_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite/sqlite_store.h"
#include "platform/sqlite/store_files.h"
#include "store_test_support.h"

using platform::OpenStore;
using platform::OpenStoreForReading;
using platform::SqliteStore;
using store_test::ReadFile;
using store_test::RunInChild;
using store_test::TempDir;
using store_test::WriteFile;

namespace fs = std::filesystem;

namespace {

// Leaves a closed store with `coins` under "credits" and 300 more entries. The many rows make the
// table span several pages, which the cases that cut the file to 6000 bytes or zero its last page
// count on.
void WriteGoodStore(const std::string& directory, int coins) {
  SqliteStore store(directory);
  store.SetInt("credits", coins);
  for (int i = 0; i < 300; ++i)
    store.SetFloat("0IniY" + std::to_string(i), 1.5f * static_cast<float>(i));
  // Written out before the store closes on return, since callers go on to edit the file's bytes.
  store.Flush();
}

// Runs `sql` on the database in `directory` as another program would.
void Sql(const std::string& directory, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open((directory + "/store.sqlite3").c_str(), &db);
  char* error = nullptr;
  // On success `error` stays null: the message after the expectation is then not evaluated, and
  // sqlite3_free accepts null.
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(error, nullptr) << error;
  sqlite3_free(error);
  sqlite3_close(db);
}

// Lists only the main files set aside, so that one damaged store counts as one even when its log
// moved with it: store.sqlite3.corrupt-20231114T221320Z is listed, the same name ending in -wal is
// not.
std::vector<fs::path> AsideFiles(const std::string& directory) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with("store.sqlite3.corrupt-") && !companion) found.push_back(entry.path());
  }
  return found;
}

TEST(DefaultDataDirectory, FollowsXdgThenHome) {
  struct Case {
    // Null stands for a variable that is not set, "" for one set to nothing; both fall through to
    // the next source, and with neither usable the expected directory is empty.
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/xdg", "/home/p", "/xdg/rungs"},
      {nullptr, "/home/p", "/home/p/.local/share/rungs"},
      {"", "/home/p", "/home/p/.local/share/rungs"},
      // A relative XDG path is to be ignored.
      {"relative/dir", "/home/p", "/home/p/.local/share/rungs"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(platform::DefaultDataDirectory(c.xdg, c.home), c.expected);
  }
}

TEST(OpenStore, CreatesAMissingDataDirectoryAndKeepsWhatIsFlushed) {
  TempDir dir;
  // Three levels are missing, so the parents have to be made as well as the last folder.
  std::string data = dir / "a/b/rungs";
  {
    platform::OpenedStore opened = OpenStore(data);
    EXPECT_TRUE(opened.persistent);
    EXPECT_TRUE(opened.messages.empty());
    opened.store->SetInt("credits", 130);
    opened.store->Flush();
  }
  EXPECT_TRUE(fs::is_regular_file(data + "/store.sqlite3"));
  // The first store went out of scope above, so 130 can only come from the file; the fallback 0
  // would show a lost save.
  EXPECT_EQ(OpenStore(data).store->GetInt("credits", 0), 130);
  // One player's data: every folder made for it is its owner's alone.
  for (const std::string& folder : {dir / "a", dir / "a/b", data}) {
    // The comparison is exact: mode 0700, with no bit for group or others.
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  }
}

// Whatever stands where the store should be, the game starts with defaults on a new store,
// the old file is kept under a new name, and one line names both.
TEST(OpenStore, MovesAnUnusableFileAsideAndStartsFresh) {
  struct Case {
    const char* name;
    // Gets an empty data directory and must leave something unusable under the name store.sqlite3.
    std::function<void(const std::string& directory)> spoil;
  };
  const Case cases[] = {
      {"not a database",
       [](const std::string& d) { WriteFile(d + "/store.sqlite3", std::string(5000, 'x')); }},
      {"truncated",
       [](const std::string& d) {
         WriteGoodStore(d, 500);
         // SQLite's page sizes are powers of two from 512 up, and 6000 is a multiple of none of
         // them, so the file ends inside a page.
         fs::resize_file(d + "/store.sqlite3", 6000);
       }},
      {"a page of its table zeroed (SQLite's report of it spans two lines)",
       [](const std::string& d) {
         WriteGoodStore(d, 500);
         std::string bytes = ReadFile(d + "/store.sqlite3");
         // Without the cast a byte of 0x80 or more could turn negative and spoil the shifts below.
         const auto byte = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
         // The header keeps its numbers with the high byte first: a page size of 4096 is stored as
         // 16, 0 and comes back as 16 << 8 | 0.
         const std::size_t pageSize = static_cast<std::size_t>(byte(16) << 8 | byte(17));
         const std::size_t pages =
             static_cast<std::size_t>(byte(28) << 24 | byte(29) << 16 | byte(30) << 8 | byte(31));
         // Only the last page is wiped. With 4 pages of 4096 bytes that is offsets 12288 to 16383;
         // the header and the schema's first page stay readable, so the damage shows only once the
         // table itself is read.
         std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((pages - 1) * pageSize), pageSize,
                     '\0');
         WriteFile(d + "/store.sqlite3", bytes);
       }},
      {"header only",
       [](const std::string& d) {
         WriteGoodStore(d, 500);
         // SQLite's header takes the first 100 bytes, so what remains describes pages that are no
         // longer there.
         fs::resize_file(d + "/store.sqlite3", 100);
       }},
      {"a schema format this SQLite does not read",
       [](const std::string& d) {
         WriteGoodStore(d, 500);
         std::string bytes = ReadFile(d + "/store.sqlite3");
         // The number takes four bytes from offset 44, high byte first, so its low byte is the one
         // at 47.
         bytes[47] = 9;  // the schema format number, 1 to 4 in the files SQLite writes
         WriteFile(d + "/store.sqlite3", bytes);
       }},
      {"a damaged schema that SQLite reads as running out of memory",
       [](const std::string& d) {
         fs::copy_file(
             std::string(RUNGS_TEST_SOURCE_DIR) +
                 "/tests/fuzz/regressions/store_file/damaged_schema_out_of_memory.sqlite3",
             d + "/store.sqlite3");
       }},
      {"a write format this SQLite does not write",
       [](const std::string& d) {
         WriteGoodStore(d, 500);
         fs::remove(d + "/store.sqlite3-journal");
         std::string bytes = ReadFile(d + "/store.sqlite3");
         // The read version at offset 19 stays valid, so SQLite can still read such a file but
         // treats it as read-only. The store has to notice that it could not save.
         bytes[18] = 'b';  // the file format's write version, 1 or 2 in the files SQLite writes
         WriteFile(d + "/store.sqlite3", bytes);
       }},
      {"a directory in its place",
       [](const std::string& d) { fs::create_directory(d + "/store.sqlite3"); }},
      {"another program's database",
       [](const std::string& d) {
         // A sound SQLite file: nothing but its schema tells that it is not the game's.
         sqlite3* db = nullptr;
         sqlite3_open((d + "/store.sqlite3").c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE notes (text)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"a trigger that wipes what the game writes",
       [](const std::string& d) {
         WriteGoodStore(d, 500);
         // The file is intact and its values can be read, but the first update of an entry would
         // empty the table.
         Sql(d, "CREATE TRIGGER wipe AFTER UPDATE ON entries BEGIN DELETE FROM entries; END");
       }},
      {"a view beside the table",
       [](const std::string& d) {
         WriteGoodStore(d, 500);
         Sql(d, "CREATE VIEW everything AS SELECT * FROM entries");
       }},
      {"another table beside it",
       [](const std::string& d) {
         WriteGoodStore(d, 500);
         Sql(d, "CREATE TABLE notes (text)");
       }},
      {"an index of its own",
       [](const std::string& d) {
         WriteGoodStore(d, 500);
         Sql(d, "CREATE INDEX by_value ON entries (value)");
       }},
      {"a symbolic link to an empty file",
       [](const std::string& d) {
         WriteFile(d + "/empty", "");
         fs::create_symlink(d + "/empty", d + "/store.sqlite3");
       }},
      {"a symbolic link to nothing",
       [](const std::string& d) { fs::create_symlink(d + "/missing", d + "/store.sqlite3"); }},
      {"a symbolic link to another program's table of entries",
       [](const std::string& d) {
         fs::create_directory(d + "/other");
         // The store behind the link is valid in itself; the link alone makes it unusable here.
         // Its 900 is checked again at the end of the loop.
         WriteGoodStore(d + "/other", 900);
         fs::create_symlink(d + "/other/store.sqlite3", d + "/store.sqlite3");
       }},
      {"another program's table of entries",
       [](const std::string& d) {
         sqlite3* db = nullptr;
         sqlite3_open((d + "/store.sqlite3").c_str(), &db);
         // The table's name matches and its columns do not, so a check of the name alone would
         // accept it.
         sqlite3_exec(db, "CREATE TABLE entries (a, b); INSERT INTO entries VALUES (1, 2)", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.spoil(dir.path());
    std::string path = dir / "store.sqlite3";
    // is_regular_file follows links: a link to a file counts as a file and its contents are
    // compared later, while a directory or a link to nothing has no bytes to compare.
    bool wasFile = fs::is_regular_file(path);
    std::string before = wasFile ? ReadFile(path) : "";

    platform::OpenedStore opened = OpenStore(dir.path());

    EXPECT_TRUE(opened.persistent);
    // 100 is the fallback given here. The spoiled stores held 500 or 900, so any other value would
    // have leaked in from the old file.
    EXPECT_EQ(opened.store->GetInt("credits", 100), 100);
    std::vector<fs::path> aside = AsideFiles(dir.path());
    // Fatal on failure, because aside[0] is used below.
    ASSERT_EQ(aside.size(), 1u);
    if (wasFile) {
      EXPECT_TRUE(ReadFile(aside[0].string()) == before) << "the kept file was changed";
    }
    ASSERT_EQ(opened.messages.size(), 1u);
    EXPECT_EQ(opened.messages[0].find('\n'), std::string::npos) << opened.messages[0];
    // The space matters: the name of the kept file begins with `path` too, so a search for `path`
    // alone would be satisfied by the new name and not prove that the old one is given.
    EXPECT_NE(opened.messages[0].find(path + " "), std::string::npos) << opened.messages[0];
    EXPECT_NE(opened.messages[0].find(aside[0].string()), std::string::npos);
    // The new store works and is the one found next time.
    opened.store->SetInt("credits", 7);
    opened.store->Flush();
    // Closes the store, so that the value read next comes from a fresh opening of the file.
    opened.store.reset();
    EXPECT_EQ(OpenStore(dir.path()).store->GetInt("credits", 0), 7);
    // What a link pointed at is left as it was.
    EXPECT_TRUE(fs::is_regular_file(dir / "store.sqlite3"));
    // SQLite opening the path through the dangling link could have created its target.
    EXPECT_FALSE(fs::exists(dir / "missing"));
    if (fs::exists(dir / "empty")) {
      EXPECT_EQ(ReadFile(dir / "empty"), "");
    }
    if (fs::exists(dir / "other")) {
      // Still 900 and not 7: the save above did not go through the link into the other program's
      // store.
      EXPECT_EQ(SqliteStore(dir / "other").GetInt("credits", 0), 900);
    }
  }
}

// Only the store's own name must not be a link: a data folder reached through linked folders
// (a home on another disk) is used as any other.
TEST(OpenStore, ADataFolderReachedThroughALinkedFolderKeepsTheGame) {
  TempDir dir;
  fs::create_directory(dir / "real");
  fs::create_directory_symlink(dir / "real", dir / "link");
  // The last folder does not exist yet, so it has to be created through the link as well.
  const std::string data = dir / "link/rungs";
  {
    platform::OpenedStore opened = OpenStore(data);
    EXPECT_TRUE(opened.persistent);
    EXPECT_TRUE(opened.messages.empty()) << opened.messages[0];
    opened.store->SetInt("credits", 140);
    opened.store->Flush();
  }
  EXPECT_EQ(OpenStore(data).store->GetInt("credits", 0), 140);
  EXPECT_EQ(OpenStoreForReading(data).store->GetInt("credits", 0), 140);
  // Looked up by its real path, to show that the store landed behind the link.
  EXPECT_TRUE(fs::is_regular_file(dir / "real/rungs/store.sqlite3"));
}

// A store found unusable with a log beside it: all three files are kept as they were, the log
// not merged.
TEST(OpenStore, AFileSetAsideKeepsItsLogUnmerged) {
  TempDir dir;
  WriteGoodStore(dir.path(), 500);
  {
    sqlite3* db = nullptr;
    sqlite3_open((dir / "store.sqlite3").c_str(), &db);
    // The last connection to close normally merges the log into the database and deletes it; this
    // setting leaves the log in place.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // With automatic checkpoints off, the trigger stays in the log and does not reach the main
    // file.
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                 "CREATE TRIGGER wipe AFTER UPDATE ON entries BEGIN DELETE FROM entries; END",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // Guards the set-up: with no log left, the comparisons below would have nothing to show.
  ASSERT_TRUE(fs::exists(dir / "store.sqlite3-wal"));
  // As another program would leave it: its log's index beside it.
  WriteFile(dir / "store.sqlite3-shm", std::string(32768, '\x07'));
  std::string store = ReadFile(dir / "store.sqlite3");
  std::string log = ReadFile(dir / "store.sqlite3-wal");
  std::string index = ReadFile(dir / "store.sqlite3-shm");

  platform::OpenedStore opened = OpenStore(dir.path());

  EXPECT_TRUE(opened.persistent);
  ASSERT_EQ(opened.messages.size(), 1u);
  // The trigger is only in the log, so naming it proves that the log was read along with the file,
  // though neither may be changed by that.
  EXPECT_NE(opened.messages[0].find("trigger"), std::string::npos) << opened.messages[0];
  std::vector<fs::path> aside = AsideFiles(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadFile(aside[0].string()) == store) << "the kept file was changed";
  EXPECT_TRUE(ReadFile(aside[0].string() + "-wal") == log) << "the kept log was changed";
  EXPECT_TRUE(ReadFile(aside[0].string() + "-shm") == index) << "the log's index was changed";
}

TEST(MoveAside, KeepsEveryFileUnderAFreeNameWithItsCompanions) {
  TempDir dir;
  std::string path = dir / "store.sqlite3";
  const std::time_t when = 1700000000;  // 2023-11-14 22:13:20 UTC
  std::string names[2];
  // Both rounds pass the same time, so the second finds its name taken and must get the suffix -2
  // instead of overwriting the first.
  for (std::string& name : names) {
    WriteFile(path, "main");
    WriteFile(path + "-wal", "log");
    std::string error;
    // An empty name means the move failed, with the reason in `error`.
    name = platform::MoveAside(path, when, &error);
    ASSERT_FALSE(name.empty()) << error;
  }
  EXPECT_EQ(names[0], path + ".corrupt-20231114T221320Z");
  EXPECT_EQ(names[1], path + ".corrupt-20231114T221320Z-2");
  for (const std::string& name : names) {
    EXPECT_EQ(ReadFile(name), "main");
    EXPECT_EQ(ReadFile(name + "-wal"), "log");
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + "-wal"));
}

TEST(OpenStore, ALogWithoutItsDatabaseIsMovedAsideNotReplayed) {
  TempDir dir;
  WriteFile(dir / "store.sqlite3-wal", "left over");
  platform::OpenedStore opened = OpenStore(dir.path());
  EXPECT_TRUE(opened.persistent);
  std::vector<fs::path> aside;
  // AsideFiles leaves out companions, and here the log is the only file that was moved, so the
  // directory is searched directly.
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("store.sqlite3.corrupt-") && name.ends_with("-wal")) {
      aside.push_back(entry.path());
    }
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0].string()), "left over");
  ASSERT_EQ(opened.messages.size(), 1u);
  EXPECT_NE(opened.messages[0].find(aside[0].string()), std::string::npos);
}

TEST(OpenStore, ADataDirectoryThatCannotBeMadeGivesAStoreInMemory) {
  TempDir dir;
  // A plain file stands where a parent folder is needed. Unlike a permission, this stops root too,
  // so the test needs no change of user.
  WriteFile(dir / "file", "");
  std::string data = dir / "file/rungs";
  platform::OpenedStore opened = OpenStore(data);
  ASSERT_NE(opened.store, nullptr);
  EXPECT_FALSE(opened.persistent);
  ASSERT_EQ(opened.messages.size(), 1u);
  EXPECT_NE(opened.messages[0].find(data), std::string::npos);
  EXPECT_NE(opened.messages[0].find("not be kept"), std::string::npos);
  opened.store->SetInt("credits", 5);
  opened.store->Flush();
  // Flush has no file to write to, yet the value must remain readable for as long as the store
  // lives.
  EXPECT_EQ(opened.store->GetInt("credits", 0), 5);
}

// Permissions bind only an ordinary user, so these run as one.
int AsUnprivileged(const std::function<int()>& body) {
  return RunInChild([&] {
    // The group is changed first, because after setuid the process would no longer have the right
    // to change it. The child gives up its rights for good and the parent keeps its own. A process
    // that is not root runs `body` as it is; 90 means the change failed, so `body` must not return
    // it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 90;
    return body();
  });
}

TEST(OpenStore, AStoreThePermissionsForbidIsLeftInPlaceAndNothingIsKept) {
  TempDir dir;
  // Lets the unprivileged child create and rename files in the folder, so that only the mode of
  // the store itself stands in its way.
  chmod(dir.path().c_str(), 0777);
  WriteGoodStore(dir.path(), 321);
  std::string path = dir / "store.sqlite3";
  chmod(path.c_str(), 0444);
  // Readable but not writable: the values are played with, nothing is moved.
  int readOnly = AsUnprivileged([&] {
    platform::OpenedStore opened = OpenStore(dir.path());
    if (opened.persistent || opened.messages.size() != 1) return 1;
    if (opened.messages[0].find("not be kept") == std::string::npos) return 2;
    // 321 must come from the file, which may still be read.
    if (opened.store->GetInt("credits", 0) != 321) return 3;
    return fs::exists(path) && AsideFiles(dir.path()).empty() ? 0 : 4;
  });
  if (readOnly == 90) GTEST_SKIP() << "cannot change to an unprivileged user";
  EXPECT_EQ(readOnly, 0);
  // Not even readable: the player's progress may be in it, so it stays where it is, untouched.
  chmod(path.c_str(), 0000);
  std::string before = ReadFile(path);
  int unreadable = AsUnprivileged([&] {
    platform::OpenedStore opened = OpenStore(dir.path());
    if (opened.persistent || opened.messages.size() != 1) return 1;
    if (opened.messages[0].find("not be kept") == std::string::npos) return 2;
    // Here the fallback is expected: the 321 in the file cannot be read.
    if (opened.store->GetInt("credits", 100) != 100) return 3;
    return AsideFiles(dir.path()).empty() ? 0 : 4;
  });
  EXPECT_EQ(unreadable, 0);
  EXPECT_EQ(ReadFile(path), before);
  // A data directory that cannot be written: the game runs on a store in memory.
  std::string locked = dir / "locked";
  fs::create_directory(locked);
  // 0555 allows entering and listing the folder but not creating a file in it.
  chmod(locked.c_str(), 0555);
  int unwritable = AsUnprivileged([&] {
    platform::OpenedStore opened = OpenStore(locked);
    if (opened.persistent || opened.messages.size() != 1) return 1;
    if (opened.messages[0].find(locked) == std::string::npos) return 2;
    return opened.messages[0].find("not be kept") != std::string::npos ? 0 : 3;
  });
  EXPECT_EQ(unwritable, 0);
  // A store it may write in a folder it may not (its journal cannot be made there): found at
  // start and said once, not at every save.
  std::string shut = dir / "shut";
  fs::create_directory(shut);
  WriteGoodStore(shut, 654);
  // A journal left from the writing above could be reused; without it, a save would have to create
  // one in the shut folder.
  fs::remove(shut + "/store.sqlite3-journal");
  chmod((shut + "/store.sqlite3").c_str(), 0666);
  chmod(shut.c_str(), 0555);
  int shutIn = AsUnprivileged([&] {
    // Collects the lines reported after the opening. The one message belongs in opened.messages,
    // and the three saves below must add nothing here.
    std::vector<std::string> later;
    platform::OpenedStore opened =
        OpenStore(shut, [&](const std::string& line) { later.push_back(line); });
    if (opened.persistent || opened.messages.size() != 1) return 1;
    if (opened.store->GetInt("credits", 0) != 654) return 2;
    for (int i = 0; i < 3; ++i) {
      opened.store->SetInt("credits", i);
      opened.store->Flush();
    }
    return later.empty() ? 0 : 3;
  });
  EXPECT_EQ(shutIn, 0);
}

// A journal that is no file of SQLite's (a link, a folder) keeps the game from writing, and
// the line about it names the journal, not the store it stands beside, which is left as it is.
TEST(OpenStore, AJournalThatIsNoFileIsNamedInOneLineAndTheStoreIsLeftAlone) {
  // Each function gets the journal's path, which is free at that moment, and puts something there
  // that SQLite cannot use as a journal.
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
      {"a link to a file",
       [](const std::string& j) {
         WriteFile(j + ".target", "");
         fs::create_symlink(j + ".target", j);
       }},
      {"a link to nothing", [](const std::string& j) { fs::create_symlink(j + ".missing", j); }},
      {"a directory", [](const std::string& j) { fs::create_directory(j); }},
  };
  for (const auto& [name, spoil] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteGoodStore(dir.path(), 250);
    const std::string journal = dir / "store.sqlite3-journal";
    // WriteGoodStore may leave a journal behind, and the name must be free for `spoil`; removing a
    // missing file is no error.
    fs::remove(journal);
    spoil(journal);
    const std::string before = ReadFile(dir / "store.sqlite3");
    // Both ways of opening run on the same directory, the game's first, so it must leave the odd
    // journal where it is for the reader to report it again.
    for (bool reading : {false, true}) {
      platform::OpenedStore opened =
          reading ? OpenStoreForReading(dir.path()) : OpenStore(dir.path());
      ASSERT_EQ(opened.messages.size(), 1u);
      const std::string& line = opened.messages[0];
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      // The journal's full path has to be followed directly by what it is, in either of two
      // wordings; a line that names only the store does not pass.
      const bool named = line.find(journal + " is a") != std::string::npos ||
                         line.find(journal + ": a") != std::string::npos;
      EXPECT_TRUE(named) << line;
      EXPECT_FALSE(opened.persistent);
    }
    EXPECT_EQ(ReadFile(dir / "store.sqlite3"), before);
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
  }
}

TEST(OpenStoreForReading, ReadsWithoutCreatingOrMovingAnything) {
  TempDir dir;
  std::string missing = dir / "nothing-here";
  platform::OpenedStore none = OpenStoreForReading(missing);
  // A missing directory is no error for a reader: it gets an empty store and no message, and the
  // directory is not made.
  EXPECT_TRUE(none.store->All().empty());
  EXPECT_TRUE(none.messages.empty());
  EXPECT_FALSE(fs::exists(missing));

  WriteGoodStore(dir.path(), 250);
  EXPECT_EQ(OpenStoreForReading(dir.path()).store->GetInt("credits", 0), 250);

  WriteFile(dir / "store.sqlite3", "garbage");
  // Where OpenStore would move such a file aside, the reader only reports it and leaves its bytes
  // alone.
  platform::OpenedStore bad = OpenStoreForReading(dir.path());
  EXPECT_EQ(bad.messages.size(), 1u);
  EXPECT_TRUE(AsideFiles(dir.path()).empty());
  EXPECT_EQ(ReadFile(dir / "store.sqlite3"), "garbage");
}

}  // namespace

namespace {

// Maps each name in the directory to its contents. Two listings are equal only if no file was
// added, removed or changed, whatever order the directory is walked in.
std::map<std::string, std::string> Listing(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  }
  return files;
}

// A writer killed inside a commit whose pages had already reached the file: the journal beside
// it is hot, and the file alone holds half of the change.
void LeaveHalfACommit(const std::string& directory) {
  RunInChild([&] {
    sqlite3* db = nullptr;
    sqlite3_open((directory + "/store.sqlite3").c_str(), &db);
    // The cache of one page is too small for the update, so SQLite has to write changed pages to
    // the file before the commit, after saving the old ones in the journal. PERSIST keeps the
    // journal file between transactions.
    sqlite3_exec(db,
                 "PRAGMA journal_mode = PERSIST; PRAGMA cache_size = 1; BEGIN;"
                 "UPDATE entries SET value = -1",
                 nullptr, nullptr, nullptr);
    // Leaves without closing the database, which would roll the change back. The locks go with the
    // process, so the next one to open the file finds the journal hot.
    _exit(0);
    return 0;
  });
}

}  // namespace

TEST(OpenStoreForReading, ReadsAStoreLeftInsideACommitAndLeavesNoFileBehind) {
  TempDir dir;
  WriteGoodStore(dir.path(), 250);
  LeaveHalfACommit(dir.path());
  ASSERT_TRUE(fs::exists(dir / "store.sqlite3-journal"));
  // Taken after the writer died, so it holds the half-written file and its journal.
  auto before = Listing(dir.path());

  platform::OpenedStore opened = OpenStoreForReading(dir.path());

  EXPECT_TRUE(opened.messages.empty()) << opened.messages[0];
  // The interrupted update set every value to -1, so both entries must show what the journal
  // saved: 250 here, and 1.5 * 299 = 448.5 below.
  EXPECT_EQ(opened.store->GetInt("credits", 0), 250);
  EXPECT_EQ(opened.store->GetFloat("0IniY299", 0.0f), 1.5f * 299.0f);
  // The reader may not finish the rollback in place. The journal stays as it was, so OpenStore
  // below still has the recovery to do itself.
  EXPECT_TRUE(Listing(dir.path()) == before) << "the data folder changed";
  // The game itself finishes the interrupted commit the same way.
  EXPECT_EQ(OpenStore(dir.path()).store->GetInt("credits", 0), 250);
}
