// The Win32 layer on this test's own process: Toolhelp32 processes and modules, EnumWindows,
// and the process memory through OpenProcess, ReadProcessMemory, WriteProcessMemory,
// VirtualQueryEx and VirtualProtectEx.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/system_memory.hpp"
#include "platform/system_platform.hpp"
#include "platform/windows/toolhelp_processes.hpp"
#include "platform/windows/win32_windows.hpp"

namespace tw {
namespace {

// Lowers only the ASCII letters A to Z and leaves all other bytes alone, so the result does not
// depend on the locale.
std::string LowerCase(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

// Committed pages of this process below 4 GiB, where the game's 32-bit addresses point.
class LowPages {
  public:
    // Tries 192 bases, 16 MiB apart, from 0x30000000 up to 0xEF000000, and keeps the first that is
    // free. If none is, the base stays null and address() returns 0, which each test asserts
    // against before touching the pages.
    explicit LowPages(std::size_t size, DWORD protection) {
        // Fixed candidates: 64-bit processes get their own allocations above 4 GiB by default.
        for (std::uintptr_t at = 0x30000000; at < 0xF0000000 && m_base == nullptr;
             at += 0x01000000) {
            // A range that is already taken makes VirtualAlloc return null, and the loop moves on.
            // The candidates are multiples of the 64 KiB allocation granularity, so a successful
            // call returns exactly the requested base.
            m_base = VirtualAlloc(reinterpret_cast<void*>(at), size, MEM_RESERVE | MEM_COMMIT,
                                  protection);
        }
    }
    ~LowPages() {
        if (m_base != nullptr) {
            // MEM_RELEASE frees the whole reservation and requires a size of 0.
            VirtualFree(m_base, 0, MEM_RELEASE);
        }
    }
    LowPages(const LowPages&) = delete;
    LowPages& operator=(const LowPages&) = delete;

    Address address() const {
        // The candidates lie below 4 GiB, so a 32-bit address holds the base without loss.
        return static_cast<Address>(reinterpret_cast<std::uintptr_t>(m_base));
    }
    unsigned char* bytes() const { return static_cast<unsigned char*>(m_base); }

  private:
    void* m_base = nullptr;
};

TEST(Win32Processes, ToolhelpListsThisProcessWithItsNameAndPath) {
    const DWORD self = GetCurrentProcessId();
    const std::vector<ProcessInfo> processes = ListToolhelpProcesses();
    // The test process looks for itself, the one entry whose id and name it can know beforehand.
    const auto it = std::ranges::find(processes, self, &ProcessInfo::processId);
    ASSERT_NE(it, processes.end());
    EXPECT_EQ(LowerCase(it->executableName), "windows_platform_test.exe");
    // Toolhelp32 reports the system idle process under id 0; the listing must leave it out.
    EXPECT_TRUE(
        std::ranges::none_of(processes, [](const ProcessInfo& p) { return p.processId == 0; }));

    const std::string path = LowerCase(ToolhelpExecutablePath(self));
    EXPECT_TRUE(path.ends_with("\\windows_platform_test.exe")) << path;
    // An id that belongs to no process gives an empty path instead of an error.
    EXPECT_EQ(ToolhelpExecutablePath(0xFFFFFFF0u), "");
    EXPECT_EQ(CurrentProcessId(), self);
}

// The default handling is needed for creation itself: it accepts WM_NCCREATE and stores the title,
// which the tests later read back.
LRESULT CALLBACK PlainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A top-level window of this process, destroyed with the object.
class TestWindow {
  public:
    TestWindow(const char* className, const char* title, bool visible) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = PlainWindowProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = className;
        // The class stays registered after the window is gone, so each test window here uses its
        // own class name.
        RegisterClassA(&windowClass);
        // WS_VISIBLE alone separates the listed windows from the hidden ones. A failed creation
        // leaves a null handle, which converts to 0.
        m_window =
            CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0),
                            0, 0, 100, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    // Windows lets only the creating thread destroy a window; this holds because the objects live
    // on the test's own stack.
    ~TestWindow() { DestroyWindow(m_window); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    WindowHandle handle() const {
        return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(m_window));
    }

  private:
    HWND m_window = nullptr;
};

TEST(Win32Windows, EnumWindowsListsVisibleWindowsWithClassTitleAndOwner) {
    // The title in GBK, as the game's Chinese system hands it over: "测试".
    const TestWindow shown("TwShownTestClass", "\xB2\xE2\xCA\xD4", true);
    const TestWindow hidden("TwHiddenTestClass", "hidden", false);
    ASSERT_NE(shown.handle(), 0u);
    const std::vector<WindowInfo> windows = ListWin32VisibleWindows();
    // Other programs' windows are in the list too, so the entry is looked up by handle and not by
    // position.
    const auto it = std::ranges::find(windows, shown.handle(), &WindowInfo::handle);
    ASSERT_NE(it, windows.end());
    EXPECT_EQ(it->className, "TwShownTestClass");
    EXPECT_EQ(it->processId, GetCurrentProcessId());
    EXPECT_EQ(it->threadId, GetCurrentThreadId());
    EXPECT_TRUE(std::ranges::none_of(
        windows, [&](const WindowInfo& w) { return w.handle == hidden.handle(); }));
    // Asking for the owner works for the hidden window as well: visibility filters the listing,
    // not this query.
    EXPECT_EQ(Win32WindowProcessId(shown.handle()), GetCurrentProcessId());
    EXPECT_EQ(Win32WindowProcessId(hidden.handle()), GetCurrentProcessId());
}

TEST(Win32Windows, TextsAreCutAtTheLimitAndAGoneWindowHasNoOwner) {
    // The 300 characters have to exceed kWindowTextLimit for the cut to show; the listed title
    // must then be exactly that limit long.
    const std::string longTitle(300, 'x');
    // Declared outside the block so that the handle value survives the window, which is destroyed
    // at the closing brace and then queried.
    WindowHandle gone = 0;
    {
        const TestWindow window("TwLongTitleTestClass", longTitle.c_str(), true);
        gone = window.handle();
        const std::vector<WindowInfo> windows = ListWin32VisibleWindows();
        const auto it = std::ranges::find(windows, gone, &WindowInfo::handle);
        ASSERT_NE(it, windows.end());
        EXPECT_EQ(it->title, std::string(kWindowTextLimit, 'x'));
    }
    EXPECT_EQ(Win32WindowProcessId(gone), 0u);
}

// Process ids the memory calls are given: the real id (OpenProcess) and -1 (this process).
class Win32ProcessMemory : public ::testing::TestWithParam<bool> {
  protected:
    // The parameter picks the id: true gives the real process id, false gives -1. Both must behave
    // alike, so the tests pass this value everywhere and never name an id themselves.
    ProcessId Process() const {
        return GetParam() ? static_cast<ProcessId>(GetCurrentProcessId()) : ProcessId{-1};
    }
    std::unique_ptr<ProcessMemory> m_memory = MakeSystemProcessMemory();
};

TEST_P(Win32ProcessMemory, ReadsWritesAndEndsAtTheRegionsEnd) {
    const LowPages pages(0x2000, PAGE_READWRITE);
    ASSERT_NE(pages.address(), 0u);
    // The bytes are placed through the plain pointer and fetched through the interface, so the
    // read is checked without relying on Write. The write below is checked the other way round.
    std::memcpy(pages.bytes() + 0x10, "\x01\x02\x03\x04", 4);
    std::array<unsigned char, 4> read{};
    ASSERT_TRUE(m_memory->Read(Process(), pages.address() + 0x10, read));
    EXPECT_EQ(read, (std::array<unsigned char, 4>{1, 2, 3, 4}));
    const std::array<unsigned char, 3> written{9, 8, 7};
    // 0x1FFD plus 3 bytes is 0x2000, so this write ends on the last committed byte and catches a
    // bounds check that is off by one.
    ASSERT_TRUE(m_memory->Write(Process(), pages.address() + 0x1FFD, written));
    EXPECT_EQ(std::memcmp(pages.bytes() + 0x1FFD, written.data(), 3), 0);
    // An address in the middle of the second page still gives the end of the whole region, which
    // is exclusive: base plus 0x2000.
    EXPECT_EQ(m_memory->RegionEnd(Process(), pages.address() + 0x1234),
              std::uint64_t{pages.address()} + 0x2000);

    // (Reads past the committed pages fail on Windows; Wine reads reserved pages of its low
    // address area through /proc/PID/mem, so that cannot be checked here.)
    EXPECT_EQ(m_memory->RegionEnd(Process(), pages.address() + 0x2000), std::nullopt);
}

TEST_P(Win32ProcessMemory, MakeWritableOpensReadOnlyPagesAndReportsTheOldProtection) {
    const LowPages pages(0x1000, PAGE_READONLY);
    ASSERT_NE(pages.address(), 0u);
    // The address need not be page aligned. The return value is the protection from before the
    // change, here PAGE_READONLY.
    EXPECT_EQ(m_memory->MakeWritable(Process(), pages.address() + 8), PAGE_READONLY);
    const std::array<unsigned char, 4> bytes{5, 6, 7, 8};
    ASSERT_TRUE(m_memory->Write(Process(), pages.address() + 8, bytes));
    EXPECT_EQ(pages.bytes()[8], 5);
    // A second call reports PAGE_READWRITE as the old protection, which proves that the first
    // change lasted past the write.
    EXPECT_EQ(m_memory->MakeWritable(Process(), pages.address() + 8), PAGE_READWRITE);
}

TEST_P(Win32ProcessMemory, ListsCommittedRegionsAndLowModules) {
    // The size is a whole number of 4 KiB pages, so the reported size can be compared exactly with
    // 0x3000. The executable protection also shows that such pages count as readable.
    const LowPages pages(0x3000, PAGE_EXECUTE_READ);
    ASSERT_NE(pages.address(), 0u);
    const std::vector<MemoryRegionInfo> regions = ListMemoryRegions(Process());
    const auto it =
        std::ranges::find(regions, std::uint64_t{pages.address()}, &MemoryRegionInfo::base);
    ASSERT_NE(it, regions.end());
    EXPECT_EQ(it->size, 0x3000u);
    EXPECT_EQ(it->protection, std::uint32_t{PAGE_EXECUTE_READ});
    EXPECT_TRUE(it->readable);
    // Regions come in ascending order of base address.
    EXPECT_TRUE(std::ranges::is_sorted(regions, {}, &MemoryRegionInfo::base));

    // The demo's stand-in module, loaded at its fixed base below 4 GiB, found by any case of
    // its name; this test program itself lies above 4 GiB and is left out.
    ASSERT_NE(LoadLibraryA(TW_TRGAME_MODULE_PATH), nullptr);
    // The request differs from the file name in case, while the returned name below keeps the
    // module's own spelling.
    const std::optional<ModuleInfo> module = m_memory->FindModule(Process(), "trgame.VPLUGIN");
    ASSERT_TRUE(module.has_value());
    // Base and size together place the module from 0x10000000 up to, but not including,
    // 0x11000000.
    EXPECT_EQ(module->base, 0x10000000u);
    EXPECT_EQ(module->size, 0x01000000u);
    EXPECT_EQ(module->name, "TRGame.vPlugin");
    // The name must match whole: without its extension the module is not found.
    EXPECT_EQ(m_memory->FindModule(Process(), "TRGame"), std::nullopt);
    const std::vector<ModuleInfo> modules = ListModules(Process());
    EXPECT_TRUE(std::ranges::all_of(modules, [](const ModuleInfo& m) { return m.base != 0; }));
    EXPECT_TRUE(std::ranges::any_of(
        modules, [](const ModuleInfo& m) { return m.name == "TRGame.vPlugin"; }));
    // The name is also resolved for the id -1, not just for a real process id.
    EXPECT_EQ(LowerCase(m_memory->ProcessExeName(Process())), "windows_platform_test.exe");
}

// Runs each parameterised test twice and names the runs after the id in use: "Opened" for the real
// process id, "Own" for -1.
INSTANTIATE_TEST_SUITE_P(OpenedOrOwn, Win32ProcessMemory, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Opened" : "Own"; });

// A child process, started suspended, ended with the object.
class SuspendedChild {
  public:
    // Being suspended, the child never runs its command and so stays alive until it is terminated.
    // The command line is a local array because CreateProcessA takes a pointer to non-const
    // characters.
    SuspendedChild() {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        char commandLine[] = "cmd.exe /c exit 0";
        m_started = CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE,
                                   CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                                   &m_process) != 0;
    }
    // After End() the second termination merely fails, and its result is ignored; the two handles
    // still have to be closed here.
    ~SuspendedChild() {
        if (m_started) {
            TerminateProcess(m_process.hProcess, 0);
            CloseHandle(m_process.hThread);
            CloseHandle(m_process.hProcess);
        }
    }
    SuspendedChild(const SuspendedChild&) = delete;
    SuspendedChild& operator=(const SuspendedChild&) = delete;

    bool Started() const { return m_started; }
    // Windows does not reuse the id while the process handle is open, so it keeps naming this
    // child even after End().
    ProcessId Pid() const { return static_cast<ProcessId>(m_process.dwProcessId); }
    // Ends the process; the handle stays open, as a launcher's would.
    void End() {
        TerminateProcess(m_process.hProcess, 0);
        // TerminateProcess returns before the process is gone, so without this wait a following
        // probe could still see it running.
        WaitForSingleObject(m_process.hProcess, 30000);
    }

  private:
    PROCESS_INFORMATION m_process{};
    bool m_started = false;
};

TEST(Win32Processes, ToolhelpListsAChildWithThisProcessAsItsParent) {
    SuspendedChild child;
    ASSERT_TRUE(child.Started());
    const std::vector<ProcessInfo> processes = ListToolhelpProcesses();
    // The child is listed although its thread has not run yet; the cast matches the unsigned id
    // field of ProcessInfo.
    const auto it = std::ranges::find(processes, static_cast<std::uint32_t>(child.Pid()),
                                      &ProcessInfo::processId);
    ASSERT_NE(it, processes.end());
    EXPECT_EQ(LowerCase(it->executableName), "cmd.exe");
    EXPECT_EQ(it->parentProcessId, GetCurrentProcessId());
}

TEST(Win32MemoryAccess, AProcessThatEndedIsNoProcessAlsoWhileAHandleKeepsItsObject) {
    // The own process counts as accessible under its real id and under -1, while 0 is no process
    // at all.
    EXPECT_EQ(ProbeMemoryAccess(static_cast<ProcessId>(GetCurrentProcessId())),
              MemoryAccess::Granted);
    EXPECT_EQ(ProbeMemoryAccess(-1), MemoryAccess::Granted);
    EXPECT_EQ(ProbeMemoryAccess(0), MemoryAccess::NoProcess);

    SuspendedChild child;
    ASSERT_TRUE(child.Started());
    // The granted result before the end shows that the later refusal comes from the exit and not
    // from missing rights.
    EXPECT_EQ(ProbeMemoryAccess(child.Pid()), MemoryAccess::Granted);
    child.End();
    // OpenProcess can still succeed while the child's handle keeps the process object, so a
    // successful open is not enough to call the process alive.
    EXPECT_EQ(ProbeMemoryAccess(child.Pid()), MemoryAccess::NoProcess);
    std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
    std::array<unsigned char, 4> out{};
    // For an ended process the calls report failure through false or empty results, which callers
    // can treat as the game having gone.
    EXPECT_FALSE(memory->Read(child.Pid(), 0x10000000, out));
    EXPECT_EQ(memory->ProcessExeName(child.Pid()), "");
    EXPECT_TRUE(ListMemoryRegions(child.Pid()).empty());
    EXPECT_TRUE(ListModules(child.Pid()).empty());
}

}  // namespace
}  // namespace tw
