// The login page ("ui/login") in the running client on the screen bench, started logged out
// against the loopback game server, as a new player finds it: the stored name, Tab and Enter, one
// request at a time, every fault and the missing server, the remembered password kept only in the
// secret store, the task bar and the home screen after a success, the site's pages and exit.
#include "app/screens/Home2.h"
#include "app/screens/Login.h"
#include "app/screens/TaskBar.h"
#include "ui/BrowserDialog.h"
#include "ui/WindowManager.h"
#include "HomeScreens.h"
#include "support/KeyCodes.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::test;

namespace {

using vx::test::tabKey;
using vx::test::enterKey;

// Each test calls start() itself instead of relying on SetUp, because the stored name and the
// connection have to be settled differently before the page is used.
class LoginTest : public ::testing::Test {
protected:
    // Logs nobody in: it brings up the bench, writes the stored name if there is one, then pushes
    // the page. The name must be written before the push for the page to find it when it opens.
    // Passing connected as false leaves the connection down, so the page has to make its own
    // attempt.
    void start(const std::string& storedName = {}, bool connected = true)
    {
        ASSERT_TRUE(home.start(true)) << home.bench.failure() << "\n" << home.bench.trace();
        if (!storedName.empty())
            Registry::instance()->writeString(storedName, "username");
        login = home.push<Login>(Login::definitionName);
        ASSERT_TRUE(login) << home.bench.trace();
        if (connected)
            connect();
    }
    // The page's own connect waits on the platform clock, which the bench's manual clock turns
    // into no wait at all: the tests connect frame by frame first, as the bench does, and the page
    // finds the connection up.
    void connect()
    {
        SocketConductor& conductor = home.bench.conductor();
        ASSERT_TRUE(conductor.connect(false));
        // connect(false) returns before the connection is up, so frames are stepped until the
        // conductor reports it connected.
        ASSERT_TRUE(home.bench.stepUntil([&] { return conductor.state == TesseraConductor::stateConnected; }))
            << home.bench.trace();
    }
    // A login of an earlier run that remembered its password.
    static void rememberEarlierLogin()
    {
        // Written straight into the registry, so that a later check for a cleared flag and a
        // missing secret shows a real removal and not a value that was absent all along.
        Registry::instance()->writeString("earlier-Secret-9", Registry::passwordValue);
        Registry::instance()->setRememberPassword(true);
    }
    void fillIn(const std::string& name, const std::string& password)
    {
        // The click moves the focus to the box that the typed text goes to. Afterwards the focus
        // rests in the password box, which lets a test submit with Enter straight away.
        ASSERT_TRUE(home.bench.click("login/username"));
        home.bench.type(name);
        ASSERT_TRUE(home.bench.click("login/password"));
        home.bench.type(password);
    }
    // A missing button counts as not enabled, so the pointer is tested before its state is read.
    bool loginEnabled() const { return login->loginButton && login->loginButton->getState() != WindowButtonState::disabled; }
    // Held: the server does not answer "Login" until released.
    void holdLogin()
    {
        // The handler neither replies nor faults, which keeps the request open for the rest of the
        // test.
        home.setReply("Login", [](GameSession&, const GameRequest&) {});
    }
    void faultLogin(int code)
    {
        // The code is captured by value because the handler runs after this function has returned.
        // The fault carries the request's own id, tying it to the login that is waiting.
        home.setReply("Login", [code](GameSession& session, const GameRequest& request) {
            session.fault(request.reqid, code, "refused");
        });
    }
    // Steps frames until the top page is a Home2, so it also waits for the reply and the page
    // change; false means that page did not come up.
    bool homeShown() { return home.bench.stepUntil([&] { return std::dynamic_pointer_cast<Home2>(home.top()) != nullptr; }); }

    // Declared before the page pointer: members are destroyed in reverse order, so the test's hold
    // on the page ends before the bench is torn down.
    HomeScreenBench home;
    std::shared_ptr<Login> login;
};

} // namespace

TEST_F(LoginTest, AStoredNameFillsTheNameAndTabAlternatesBetweenTheBoxes)
{
    start("ann");
    EXPECT_EQ(login->username->text, "ann");
    // With the name already filled in, the focus starts at the password. Two Tabs then go to the
    // name and back, which shows that the order wraps around.
    EXPECT_EQ(WindowManager::instance()->focus(), login->password);
    home.bench.press(tabKey);
    EXPECT_EQ(WindowManager::instance()->focus(), login->username);
    home.bench.press(tabKey);
    EXPECT_EQ(WindowManager::instance()->focus(), login->password);
}

TEST_F(LoginTest, WithoutAStoredNameTheFocusStartsInTheNameBox)
{
    start();
    EXPECT_EQ(login->username->text, "");
    EXPECT_EQ(WindowManager::instance()->focus(), login->username);
}

TEST_F(LoginTest, EnterSendsOneLoginAndNothingMoreUntilTheReply)
{
    start();
    holdLogin();
    // An empty field sends nothing.
    ASSERT_TRUE(home.bench.click("login/username"));
    home.bench.type("ann");
    home.bench.press(enterKey);
    ASSERT_TRUE(home.bench.click("login/login"));
    // A few frames give a wrongly sent request time to reach the server before the count is read;
    // both Enter and the button have been tried with the password still empty.
    home.bench.step(5);
    EXPECT_EQ(home.requests("Login"), 0u);
    EXPECT_TRUE(loginEnabled());

    ASSERT_TRUE(home.bench.click("login/password"));
    home.bench.type("s3cret!");
    home.bench.press(enterKey);
    ASSERT_TRUE(home.requested("Login")) << home.bench.trace();
    EXPECT_FALSE(loginEnabled());
    // The login is still held here, so a second Enter and a click must add nothing. The click's
    // result is not asserted because the button is disabled.
    home.bench.press(enterKey);
    home.bench.click("login/login");
    home.bench.step(10);
    const auto sent = home.bench.server()->requestsOf("Login");
    // Stops the test on a wrong count, since the lines below index the first request. Its
    // parameters are read by position: name, password, a number and the offline flag.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].stringParam(0), "ann");
    EXPECT_EQ(sent[0].stringParam(1), "s3cret!");
    EXPECT_EQ(sent[0].intParam(2), 388);
    // Starts as true so that the false expected below can only have come from the request.
    bool appearOffline = true;
    ASSERT_TRUE(sent[0].param(3) && sent[0].param(3)->getBool(appearOffline));
    EXPECT_FALSE(appearOffline);
    // The name is kept as soon as the request goes; the password never in the settings.
    EXPECT_EQ(home.bench.setting("username"), "ann");
    EXPECT_EQ(home.bench.setting("password"), "");
    EXPECT_EQ(home.bench.trace().find("s3cret!"), std::string::npos);
}

TEST_F(LoginTest, EachFaultSaysWhyEnablesLoginAndForgetsTheRememberedPassword)
{
    start();
    // The page picks its text by the code, while the server's own word goes to the trace. Code
    // 101, for example, shows "username or password is incorrect" and traces "login failed[101]:
    // refused".
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {1, "unable to connect to server"},
        {2, "no response from server"},
        {101, "username or password is incorrect"},
        {7, "server error"},
    };
    // Filled in once for all rounds: a fault has to leave both boxes as they are, because a login
    // with an empty box would send nothing.
    fillIn("ann", "s3cret!");
    for (const auto& c : cases) {
        // Repeated in each round, since the fault of the round before has cleared the flag and the
        // secret.
        rememberEarlierLogin();
        faultLogin(c.code);
        // Requests add up over the rounds, so the wait is for one more than before: the first
        // round goes from 0 to 1, the second from 1 to 2.
        const size_t before = home.requests("Login");
        ASSERT_TRUE(home.bench.click("login/login")) << c.code;
        ASSERT_TRUE(home.requested("Login", before + 1)) << c.code << home.bench.trace();
        ASSERT_TRUE(home.bench.stepUntil([&] { return !home.messageShown().empty(); })) << c.code;
        EXPECT_EQ(home.messageShown(), c.message) << c.code;
        EXPECT_TRUE(loginEnabled()) << c.code;
        EXPECT_FALSE(Registry::instance()->getRememberPassword()) << c.code;
        EXPECT_FALSE(home.secret()) << c.code;
        EXPECT_EQ(ScreenBench::session().password, "") << c.code;
        EXPECT_TRUE(home.bench.traced("login failed[" + std::to_string(c.code) + "]: refused")) << c.code;
        // The next round waits for any message to show, and one left open would end that wait
        // before the new fault arrived.
        home.closeMessages();
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<Login>(home.top()));
}

TEST_F(LoginTest, WithoutAServerTheLoginSaysItCannotConnect)
{
    // Left unconnected so that the login click itself has to start the connect; the trace line
    // checked below shows that it did.
    start({}, false);
    rememberEarlierLogin();
    home.bench.stopServer();
    fillIn("ann", "s3cret!");
    ASSERT_TRUE(home.bench.click("login/login"));
    home.bench.step(2);
    EXPECT_EQ(home.messageShown(), "unable to connect to server");
    EXPECT_TRUE(home.bench.traced("initiating socket connect"));
    EXPECT_TRUE(loginEnabled());
    EXPECT_FALSE(Registry::instance()->getRememberPassword());
    EXPECT_FALSE(home.secret());
}

TEST_F(LoginTest, ASuccessWithoutRememberKeepsNoPasswordAndOpensTheTaskBarAndHome)
{
    start();
    // Planted before the login, so the checks below show that a success with the toggle off
    // removes an earlier password.
    rememberEarlierLogin();
    fillIn("ann", "s3cret!");
    ASSERT_TRUE(home.bench.click("login/login"));
    ASSERT_TRUE(homeShown()) << home.bench.trace();
    EXPECT_TRUE(home.bench.traced("login succeeded"));
    EXPECT_TRUE(loginEnabled());
    EXPECT_EQ(home.bench.setting("username"), "ann");
    EXPECT_FALSE(Registry::instance()->getRememberPassword());
    EXPECT_FALSE(home.secret());
    EXPECT_EQ(ScreenBench::session().playerId, 500u);
    ASSERT_TRUE(TaskBar::current());
    std::shared_ptr<Window> panel = home.bench.find("taskbarPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->layer, WindowLayer::system);
    EXPECT_TRUE(panel->isShownInTree());
}

TEST_F(LoginTest, ASuccessWithRememberKeepsThePasswordInTheSecretStoreOnly)
{
    start();
    ASSERT_TRUE(home.bench.click("login/rememberPassword"));
    EXPECT_EQ(login->rememberPassword->getState(), ButtonState::selected);
    fillIn("ann", "s3cret!");
    home.bench.press(enterKey);
    ASSERT_TRUE(homeShown()) << home.bench.trace();
    EXPECT_TRUE(Registry::instance()->getRememberPassword());
    EXPECT_EQ(home.secret(), std::optional<std::string>("s3cret!"));
    // The cast to a reference throws if the store is of another type, so the loop below cannot
    // pass by looking at nothing.
    const auto& store = dynamic_cast<platform::HeadlessSettingsStore&>(platform::Platform::instance().settingsStore());
    // Goes through every stored value, not just the one named "password", and searches for the
    // text anywhere inside it.
    for (const auto& [name, value] : store.values())
        EXPECT_EQ(value.text.find("s3cret!"), std::string::npos) << name;
    EXPECT_EQ(home.bench.trace().find("s3cret!"), std::string::npos);
}

TEST_F(LoginTest, TheSitePagesOpenAndExitEndsTheClient)
{
    start();
    for (const auto& [button, page] : {std::pair{"createAccount", "register.php"}, std::pair{"forgotPassword", "reset_password.php"}}) {
        ASSERT_TRUE(home.bench.click(std::string("login/") + button));
        const auto dialogs = home.bench.shown<BrowserDialog>();
        ASSERT_FALSE(dialogs.empty()) << button;
        EXPECT_EQ(dialogs.back()->url, std::string("https://play.vantorix.net/") + page);
        dialogs.back()->close();
        home.bench.step(2);
    }
    // Checked before the click too, so that the later true can be put down to the exit button.
    EXPECT_FALSE(home.bench.quitRequested());
    home.bench.click("login/exit");
    home.bench.step(2);
    EXPECT_TRUE(home.bench.quitRequested());
}

TEST_F(LoginTest, LogoffShowsTheLoginWithoutTheTaskBarNorThePasswordAndASecondLoginReturnsHome)
{
    start();
    ASSERT_TRUE(home.bench.click("login/rememberPassword"));
    fillIn("ann", "s3cret!");
    ASSERT_TRUE(home.bench.click("login/login"));
    ASSERT_TRUE(homeShown()) << home.bench.trace();
    ASSERT_TRUE(home.secret());
    // Holding the bar here keeps the object alive, so a null current() after logoff means it was
    // really taken down and not merely released by its last owner.
    const std::shared_ptr<TaskBar> bar = TaskBar::current();
    ASSERT_TRUE(bar);
    // A session window with a task in the bar stands for whatever the player had open. The test
    // keeps its own pointer, so the window can still be asked whether it is shown after the
    // logoff.
    const auto chat = std::make_shared<Window>();
    chat->name = "chatWindow";
    WindowManager::instance()->addWindow(false, chat, WindowScope::session());
    bar->addTask("chat", false, true, chat);

    ASSERT_TRUE(home.bench.click("home/menu/logoffBtn"));
    ASSERT_TRUE(home.requested("Logoff"));
    // Compares pointers: logoff must come back to the very page that was pushed at the start, not
    // to a new one.
    ASSERT_TRUE(home.bench.stepUntil([&] { return home.top() == login; }));
    home.bench.step(3);
    EXPECT_FALSE(Registry::instance()->getRememberPassword());
    EXPECT_FALSE(home.secret());
    EXPECT_EQ(ScreenBench::session().password, "");
    EXPECT_EQ(home.bench.connection().state, ConnectionState::idle);
    EXPECT_FALSE(TaskBar::current());
    EXPECT_FALSE(home.bench.isShown("taskbarPanel"));
    EXPECT_FALSE(chat->isShownInTree());
    EXPECT_TRUE(login->isShownInTree());
    // The remember toggle shows the cleared flag.
    EXPECT_EQ(login->rememberPassword->getState(), ButtonState::enabled);

    // The next person at the machine finds the name, not the password.
    EXPECT_EQ(home.bench.text("login/username"), "ann");
    EXPECT_EQ(home.bench.text("login/password"), "");
    // Logoff left the connection idle, so it is brought up again before the second login.
    connect();
    ASSERT_TRUE(home.bench.click("login/login"));
    home.bench.step(5);
    // Still the one request of the first login: the emptied password box keeps this click from
    // sending.
    EXPECT_EQ(home.requests("Login"), 1u);
    ASSERT_TRUE(home.bench.click("login/password"));
    home.bench.type("s3cret!");
    ASSERT_TRUE(home.bench.click("login/login"));
    // The count includes the first login, so 2 means that the second one has gone out.
    ASSERT_TRUE(home.requested("Login", 2));
    ASSERT_TRUE(homeShown()) << home.bench.trace();
    EXPECT_TRUE(TaskBar::current());
}
