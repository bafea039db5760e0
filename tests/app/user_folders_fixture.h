// A fresh, empty config folder per test, and a count of the wx log messages
// that reach the log and of failed wx assertions while the test runs
// (settings failures must stay silent).
#pragma once

#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/log.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

class CountingLog : public wxLog {
public:
    int count = 0;
    std::string last;

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        ++count;
        last = message.utf8_string();
    }
};

class UserFoldersTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        oldConfigHome_ = old ? old : "";
        configHome_ = MakeTempFolder("config");
        ASSERT_FALSE(configHome_.empty());
        UseConfigHome(configHome_);
        oldLog_ = wxLog::SetActiveTarget(&log_);
        assertions_ = 0;
        oldAssertHandler_ = wxSetAssertHandler(CountAssertion);
    }

    void TearDown() override
    {
        // A failed wx assertion shows a dialog in the program: none may fire.
        EXPECT_EQ(assertions_, 0) << lastAssertion_;
        wxSetAssertHandler(oldAssertHandler_);
        wxLog::SetActiveTarget(oldLog_);
        setenv("XDG_CONFIG_HOME", oldConfigHome_.c_str(), 1);
    }

    void UseConfigHome(const std::string& folder) { setenv("XDG_CONFIG_HOME", folder.c_str(), 1); }

    std::string ConfigFile() const { return configHome_ + "/Morfello.conf"; }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names the picture folder in the desktop's user-dirs file, as a desktop session would.
    void SetPictureFolderEntry(const std::string& pathBelowHome)
    {
        WriteFile(configHome_ + "/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/" + pathBelowHome + "\"\n");
    }

    std::string configHome_;
    CountingLog log_;

private:
    static void CountAssertion(const wxString& file, int line, const wxString&, const wxString& condition,
                               const wxString&)
    {
        ++assertions_;
        lastAssertion_ = file.utf8_string() + ":" + std::to_string(line) + " " + condition.utf8_string();
    }

    static inline int assertions_ = 0;
    static inline std::string lastAssertion_;
    std::string oldConfigHome_;
    wxLog* oldLog_ = nullptr;
    wxAssertHandler_t oldAssertHandler_ = nullptr;
};
