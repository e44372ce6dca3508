/*
 * Stands in for the platform around the icon layer, so that a test can drive the layer and look at
 * the outcome on one thread. Windows store the handlers the layer gives them, and the window
 * factory's helpers build input and route it to a handler by place or, for keys, to the first
 * window. Questions, clipboard requests and transfers call back before the call that started them
 * returns, so a test needs no waiting. Some file actions only add to a list, while others change
 * the disk at the paths given. Both window factories list their living windows, so a factory must
 * outlive the windows it made.
 */
#pragma once
// Doubles of the icon layer's view: windows that keep the last picture they were given and let
// a test send input, and file actions that record what was asked.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/safe_move.hpp"
#include "platform/file_clipboard.hpp"
#include "platform/file_transfer.hpp"
#include "platform/icon_layer_view.hpp"
#include "platform/progress_windows.hpp"
#include "platform/trash_can.hpp"

namespace nivora::test {

class FakeIconLayerWindows : public IconLayerWindows {
  public:
    // A window stays in the factory's list from create until its destructor, so a pointer taken
    // from that list is good only while the layer keeps the window. The callbacks are public so
    // that a test can call them as the user's answer, at a moment it chooses.
    struct Window : IconLayerWindow {
        Rect frame;
        LayerPicture picture;
        int shows = 0;
        std::function<void(const LayerInput&)> handler;
        std::function<void(const LayerDrop&)> dropHandler;
        std::vector<std::filesystem::path> carried;  // the last drag carried out
        void show(const LayerPicture& p) override {
            picture = p;
            ++shows;
        }
        void onInput(std::function<void(const LayerInput&)> h) override { handler = std::move(h); }
        void onDrop(std::function<void(const LayerDrop&)> h) override {
            dropHandler = std::move(h);
        }
        void carry(const std::vector<std::filesystem::path>& entries) override {
            carried = entries;
        }
        void popUp(const Menu& shown, std::optional<Point> at,
                   std::function<void(const MenuItem&)> chosen) override {
            menu = shown;
            menuAt = at;
            // Kept rather than called: the menu stays open, as it were, until the test calls
            // choose with an item.
            choose = std::move(chosen);
        }
        void passToWindowManager() override { ++passed; }
        void editName(Point, const std::string& name, std::size_t selected,
                      std::function<void(std::optional<std::string>)> done) override {
            // Keeps just the first selected characters: "notes.txt" with 5 selected leaves
            // "notes". The rest of the name is not kept, so a test that finishes the edit passes
            // the whole new name to finishEdit.
            editing = name.substr(0, selected);
            finishEdit = std::move(done);
        }
        std::string editing;  // the selected part of the name being edited
        std::function<void(std::optional<std::string>)> finishEdit;
        int passed = 0;  // presses handed to the window manager
        Menu menu;       // the last menu popped up
        std::optional<Point> menuAt;
        std::function<void(const MenuItem&)> choose;
        // The list pointer is null until create sets it, and this line follows it without a check,
        // so a Window built elsewhere must be given a list before it is destroyed.
        ~Window() override { std::erase(*live, this); }
        std::vector<Window*>* live = nullptr;
    };

    std::unique_ptr<IconLayerWindow> create(const Screen& screen) override {
        auto window = std::make_unique<Window>();
        window->frame = screen.frame;
        // Points at this factory's own member, so the factory must neither move nor go away while
        // a window lives.
        window->live = &live;
        live.push_back(window.get());
        ++created;
        return window;
    }

    // Input at a global point, through the window that covers it.
    void send(LayerInput event) {
        // The first window that covers the point and has a handler takes the event, and the loop
        // ends there. The return matters: a handler may create or destroy windows, which changes
        // the list being walked. A point outside every frame is dropped silently.
        for (Window* w : live)
            if (w->frame.contains(event.at) && w->handler) return w->handler(event);
    }
    static LayerInput input(LayerInput::Kind kind, Point at = {}) {
        LayerInput event;
        event.kind = kind;
        event.at = at;
        return event;
    }
    void press(Point at, int clicks = 1, bool control = false, bool shift = false, int button = 1) {
        LayerInput event = input(LayerInput::Kind::press, at);
        event.button = button;
        event.clicks = clicks;
        event.control = control;
        event.shift = shift;
        send(event);
    }
    void move(Point at) { send(input(LayerInput::Kind::motion, at)); }
    void release(Point at, bool control = false, bool shift = false) {
        LayerInput event = input(LayerInput::Kind::release, at);
        event.control = control;
        event.shift = shift;
        send(event);
    }
    // Routed like send, but by the drop handler: a window that set only onInput is passed over.
    void drop(const LayerDrop& drop) {
        for (Window* w : live)
            if (w->frame.contains(drop.at) && w->dropHandler) return w->dropHandler(drop);
    }
    // Input with no place: keys, typing, the menu key.
    void keyboard(const LayerInput& event) {
        // Goes to the oldest living window, whatever the event's point. Its handler is called
        // unchecked, so the layer must have called onInput first; with no windows at all nothing
        // happens.
        if (!live.empty()) live.front()->handler(event);
    }
    void key(LayerKey key, bool control = false, bool shift = false) {
        LayerInput event = input(LayerInput::Kind::key);
        event.key = key;
        event.control = control;
        event.shift = shift;
        keyboard(event);
    }
    void type(const std::string& text) {
        LayerInput event = input(LayerInput::Kind::text);
        event.text = text;
        keyboard(event);
    }
    // Sends the menu event alone, with no press or release around it.
    void rightClick(Point at) { send(input(LayerInput::Kind::menu, at)); }
    void menuKey() {
        LayerInput event = input(LayerInput::Kind::menu);
        // Marks the request as coming from the keyboard, since its point is just the default one
        // and says nothing about where the user pointed.
        event.keyboard = true;
        keyboard(event);
    }
    // The window whose menu popped up last, if any.
    Window* withMenu() const {
        for (Window* w : live)
            if (!w->menu.empty()) return w;
        return nullptr;
    }
    // Names drawn on every window, in order.
    std::vector<std::string> drawnNames() const {
        std::vector<std::string> names;
        for (Window* w : live)
            for (const DrawnIcon& icon : w->picture.icons) names.push_back(icon.name);
        return names;
    }

    std::vector<Window*> live;
    int created = 0;
};

// File actions on the real test folder: transfers really move, copy or link (never replacing),
// answers to the launch question come from `answer`; what was asked is recorded.
class FakeFileActions : public FileActions {
  public:
    std::vector<std::pair<std::filesystem::path, std::vector<std::filesystem::path>>> launched;
    std::vector<std::filesystem::path> trusted;
    std::vector<LaunchQuestion> asked;
    std::vector<std::filesystem::path> opened, trashed, shown, described;
    std::vector<std::pair<std::vector<std::filesystem::path>, std::string>> openedWith;
    std::vector<FileApplication> applications;
    std::vector<std::string> alerts;
    std::vector<std::filesystem::path> linked;
    std::map<std::filesystem::path, LaunchFacts> facts;  // by entry; others are plain files
    std::map<std::filesystem::path, std::string> commands;
    LaunchAnswer answer = LaunchAnswer::cancel;
    // Makes open, trash and openWith fail before they record anything; the other actions don't
    // look at it.
    bool failing = false;
    bool oneFileSystem = true;

    Expected<> open(const std::filesystem::path& entry) override {
        if (failing) return fail("no application");
        opened.push_back(entry);
        return {};
    }
    Expected<> trash(const std::filesystem::path& entry) override {
        if (failing) return fail("no trash");
        trashed.push_back(entry);
        // The entry is recorded before the move, so it stays in trashed even when the move fails.
        if (realTrash) return moveNoReplace(entry, trashOf(entry));
        return {};
    }
    LaunchFacts launchFacts(const std::filesystem::path& entry) override {
        // Looked up with find, so that asking about an entry adds nothing to facts.
        auto found = facts.find(entry);
        return found == facts.end() ? LaunchFacts{} : found->second;
    }
    std::string commandOf(const std::filesystem::path& launcher) override {
        auto found = commands.find(launcher);
        return found == commands.end() ? std::string() : found->second;
    }
    Expected<> launch(const std::filesystem::path& launcher,
                      const std::vector<std::filesystem::path>& files) override {
        launched.emplace_back(launcher, files);
        return {};
    }
    Expected<> trust(const std::filesystem::path& launcher) override {
        trusted.push_back(launcher);
        // Indexing adds default facts for a launcher not yet listed, then both flags are set, so
        // the next launchFacts for it reports the change.
        facts[launcher].ownerExecutable = facts[launcher].markedTrusted = true;
        return {};
    }
    void askToLaunch(const LaunchQuestion& question,
                     std::function<void(LaunchAnswer)> then) override {
        asked.push_back(question);
        // The answer comes before askToLaunch returns, so a test must set it before it triggers
        // the launch.
        then(answer);
    }
    bool sameFileSystem(const std::filesystem::path&, const std::filesystem::path&) override {
        return oneFileSystem;
    }
    std::vector<std::string> link(const std::vector<std::filesystem::path>& sources,
                                  const std::filesystem::path& folder) override {
        std::vector<std::string> failures;
        for (const auto& source : sources) {
            std::error_code ec;
            // The link holds source as it was passed; a relative path would be resolved from
            // folder, not from the working directory. A name already taken there sets ec, and the
            // loop goes on with the next source.
            std::filesystem::create_symlink(source, folder / source.filename(), ec);
            if (ec) failures.push_back(source.filename().string() + ": " + ec.message());
        }
        // Records every source asked for, including those whose link failed; the returned list
        // tells them apart.
        linked.insert(linked.end(), sources.begin(), sources.end());
        return failures;
    }
    Expected<> remove(const std::filesystem::path& entry) override {
        std::error_code error;
        std::filesystem::remove_all(entry, error);
        if (error) return fail(error.message());
        return {};
    }
    // Answered as `agree` says.
    void confirm(const std::string& question, const std::string&, const std::string&,
                 std::function<void()> yes) override {
        questions.push_back(question);
        // A refusal calls nothing, so the caller learns of it only by yes never running.
        if (agree) yes();
    }
    bool agree = false;
    std::vector<std::string> questions;
    Expected<> restore(const std::filesystem::path& entry) override {
        restored.push_back(entry);
        if (realTrash) return moveNoReplace(trashOf(entry), entry);
        return {};
    }
    void offerUndo(const std::string& text, std::function<void()> then) override {
        notices.push_back(text);
        undo = std::move(then);
    }
    // Trashing moves the entry into a hidden folder beside it, restoring moves it back.
    bool realTrash = false;
    // Gives the place of a trashed entry, /d/a.txt becoming /d/.trash/a.txt, and creates that
    // folder, since a move into a missing one would fail. Both trash and restore start from the
    // original path, so restore must be given where the entry was, not where it lies now.
    static std::filesystem::path trashOf(const std::filesystem::path& entry) {
        std::filesystem::create_directories(entry.parent_path() / ".trash");
        return entry.parent_path() / ".trash" / entry.filename();
    }
    std::vector<std::filesystem::path> restored;
    std::vector<std::string> notices;
    std::function<void()> undo;  // the last notice's
    std::vector<FileApplication> applicationsFor(const std::filesystem::path&) override {
        return applications;
    }
    Expected<> openWith(const std::vector<std::filesystem::path>& entries,
                        const std::string& id) override {
        if (failing) return fail("no application");
        openedWith.emplace_back(entries, id);
        return {};
    }
    void chooseApplication(const std::filesystem::path& entry) override {
        // Recorded in the same list as openWith, with "chosen" in place of an application's id.
        openedWith.push_back({{entry}, "chosen"});
    }
    void showInFiles(const std::vector<std::filesystem::path>& entries) override {
        shown.insert(shown.end(), entries.begin(), entries.end());
    }
    void showProperties(const std::vector<std::filesystem::path>& entries) override {
        described.insert(described.end(), entries.begin(), entries.end());
    }
    // Real renames: the layer lists the folder next.
    Expected<> rename(const std::filesystem::path& entry, const std::string& name) override {
        return moveNoReplace(entry, entry.parent_path() / name);
    }
    // A real folder: the layer lists it next.
    Expected<> makeFolder(const std::filesystem::path& folder) override {
        std::error_code error;
        // An existing folder makes create_directory return false while error stays clear, so the
        // return value is tested instead of error.
        if (!std::filesystem::create_directory(folder, error))
            return fail(ErrorKind::exists, "taken");
        return {};
    }
    void alert(const std::string& text) override { alerts.push_back(text); }
};

// A clipboard of one process: what was offered is what a paste reads.
class FakeFileClipboard : public FileClipboard {
  public:
    std::optional<ClipboardFiles> held;
    void offer(const ClipboardFiles& files) override { held = files; }
    void request(std::function<void(std::optional<ClipboardFiles>)> answer) override {
        // Answers before returning, with no value if nothing was offered yet. The held files stay,
        // so a second paste reads them again.
        answer(held);
    }
};

// Transfers at once on the calling thread, by no-replace moves and plain copies of files, with
// every plan kept.
class FakeFileTransfer : public FileTransfer {
  public:
    std::vector<TransferPlan> plans;
    // Runs the steps in order, and one that fails goes into problems without stopping the rest, so
    // a report can hold both made and failed entries. Any mode other than move copies.
    Id run(TransferPlan plan, ProgressHandler, DoneHandler done) override {
        TransferReport report;
        for (const TransferStep& step : plan.steps) {
            std::error_code error;
            // Folders copied whole; std::filesystem::copy replaces nothing without being told.
            if (plan.mode == TransferMode::move
                    ? !moveNoReplace(step.from, step.to)
                    : (std::filesystem::copy(step.from, step.to,
                                             std::filesystem::copy_options::recursive, error),
                       bool(error)))
                report.problems.push_back(step.from.filename().string() + " failed");
            else
                report.made.push_back(step.to);
        }
        // Kept before done runs, so the handler can already find the plan here. It is moved from
        // only now, after the loop has read its steps.
        plans.push_back(std::move(plan));
        done(report);
        return plans.size();
    }
    // Nothing is left to stop, since run has finished its work by the time it hands out an id.
    void cancel(Id) override {}
};

// A trash whose fullness the test sets and tells; opening and emptying are counted.
class FakeTrashCan : public TrashCan {
  public:
    bool holding = false;
    int opened = 0, emptied = 0;
    bool empty() override { return !holding; }
    void onChange(std::function<void()> changed) override { tell = std::move(changed); }
    Expected<> open() override {
        ++opened;
        return {};
    }
    // Reports success at once, with holding already false when done runs. It doesn't call tell, so
    // a test that wants the change noticed calls tell itself.
    void emptyAll(std::function<void(Expected<>)> done) override {
        ++emptied;
        holding = false;
        done({});
    }
    std::function<void()> tell;
};

// Progress windows that keep what they last showed; a test presses Cancel through `cancel`.
class FakeProgressWindows : public ProgressWindows {
  public:
    struct Window : ProgressWindow {
        // Enters itself in the owner's list and leaves it in the destructor, so an empty list
        // means that each progress window has been closed.
        explicit Window(FakeProgressWindows& of) : owner(of) { owner.open.push_back(this); }
        ~Window() override { std::erase(owner.open, this); }
        void show(const ProgressShown& progress) override { shown = progress; }
        FakeProgressWindows& owner;
        // Without a value until the first show, which lets a test tell a window that was only
        // created from one that has displayed progress.
        std::optional<ProgressShown> shown;
        std::function<void()> cancel;
    };
    std::unique_ptr<ProgressWindow> create(std::function<void()> cancel) override {
        auto window = std::make_unique<Window>(*this);
        window->cancel = std::move(cancel);
        return window;
    }
    std::vector<Window*> open;
};

}  // namespace nivora::test
