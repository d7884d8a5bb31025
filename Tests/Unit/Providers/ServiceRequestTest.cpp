#include "Providers/ServiceRequest.h"
#include "Platform/Threads/TaskScope.h"
#include "Providers/ImageServices.h"
#include "Support/WaitFor.h"
#include "Unit/Providers/Answers.h"
#include "demo-service/DemoService.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvane {

namespace {

/// What stands in the environment for as long as the object lives.
class BaseAddress
{
  public:
    BaseAddress(const Service &service, const QByteArray &address)
        : m_variable(service.addressVariable)
    {
        qputenv(m_variable, address);
    }
    ~BaseAddress() { qunsetenv(m_variable); }
    BaseAddress(const BaseAddress &) = delete;
    BaseAddress &operator=(const BaseAddress &) = delete;
    BaseAddress(BaseAddress &&) = delete;
    BaseAddress &operator=(BaseAddress &&) = delete;

  private:
    const char *m_variable;
};

QCoro::Task<> asking(HttpClient *http, ServiceRequest request, QString *outcome)
{
    try {
        AnswerFormat format = GeminiProvider::service().answer;
        co_await requestImage(http, std::move(request), std::move(format));
        *outcome = u"a picture"_s;
    } catch (const ProviderError &error) {
        *outcome = error.errorDescription();
    }
}

QString outcomeOf(ServiceRequest request)
{
    HttpClient http;
    QString outcome;
    TaskScope scope;
    scope.start(asking(&http, std::move(request), &outcome));
    EXPECT_TRUE(waitFor([&scope] { return scope.running() == 0; }));
    return outcome;
}

ServiceRequest geminiRequest(const QString &model)
{
    return requestFor(GeminiProvider::service(), {u"a lake"_s, model, false}, u"KEY"_s);
}

} // namespace

TEST(ServiceRequest, errorsInAnswersAreReadThisWay)
{
    const std::vector<AnswerCase> cases{
        {R"({"error":{"message":"quota"}})", "API error: quota"},
        // An error goes before a picture.
        {R"({"error":{"message":""},"candidates":[]})", "API error: "},
        {R"({"error":{"message":"but"},"candidates":[{"content":{"parts":[{"inlineData":{"mimeType":"image/png","data":"TWFu"}}]}}]})",
         "API error: but"},
        // What is no error object with a text is ignored.
        {R"({"error":"quota"})", "Invalid response: No image in response"},
        {R"({"error":{"message":5}})", "Invalid response: No image in response"},
        {R"({"error":{"code":404}})", "Invalid response: No image in response"},
        {R"({"error":null})", "Invalid response: No image in response"},
        {R"({"error":[{"message":"quota"}]})", "Invalid response: No image in response"},
        {R"({"error":"x","candidates":[{"content":{"parts":[{"inlineData":{"mimeType":"image/png","data":"TWFu"}}]}}]})",
         "picture:png:Man"},
        // What is no JSON object.
        {R"([{"error":{"message":"quota"}}])", "Invalid response: Failed to parse response"},
        {"Service Unavailable", "Invalid response: Failed to parse response"},
        {"", "Invalid response: Failed to parse response"},
        {"null", "Invalid response: Failed to parse response"},
        {"{\"error\":", "Invalid response: Failed to parse response"},
    };
    for (const AnswerCase &each : cases) {
        EXPECT_EQ(outcomeOf(each.answer, GeminiProvider::service().answer).toStdString(), each.outcome) << each.answer;
    }
}

TEST(ServiceRequest, aVeryLongErrorMessageReachesTheUserWhole)
{
    const QByteArray message(20000, 'm');
    EXPECT_EQ(outcomeOf(R"({"error":{"message":")" + message + R"("}})", GeminiProvider::service().answer),
              u"API error: "_s + QString::fromLatin1(message));
}

TEST(ServiceRequest, baseAddressesFromTheEnvironmentAreHttpsOrOnThisMachine)
{
    struct Case
    {
        const char *address;
        bool allowed;
    };
    for (const Case &each : {Case{"", true},
                             Case{"https://proxy.example", true},
                             Case{"https://proxy.example/base/", true},
                             Case{"http://127.0.0.1:8080", true},
                             Case{"http://127.1.2.3", true},
                             Case{"http://[::1]:8080", true},
                             Case{"http://localhost:8080", true},
                             Case{"http://proxy.example", false},
                             Case{"http://192.168.1.1", false},
                             Case{"http://localhost.example", false},
                             Case{"http://127.0.0.1.example", false},
                             Case{"ftp://127.0.0.1", false},
                             Case{"file:///etc/passwd", false},
                             Case{"proxy.example", false},
                             Case{"https://", false},
                             Case{"https:///path", false},
                             Case{"https://a b", false},
                             Case{"http://[::2]", false},
                             Case{"nonsense", false},
                             Case{"/", false}}) {
        qputenv(kGrokService.addressVariable, each.address);
        EXPECT_EQ(static_cast<bool>(checkAddress(u"grok"_s)), each.allowed) << each.address;
        EXPECT_TRUE(checkAddress(u"openai"_s));
    }
    qunsetenv(kGrokService.addressVariable);
}

TEST(ServiceRequest, aRefusedBaseAddressIsNamedByItsVariableAndNotRepeated)
{
    qputenv(kGeminiService.addressVariable, "http://user:secret@proxy.example");
    const Result<> address = checkAddress(u"gemini"_s);
    qunsetenv(kGeminiService.addressVariable);
    ASSERT_FALSE(address);
    const QString problem = address.failure().words;
    EXPECT_TRUE(problem.contains(u"QUORVANE_GEMINI_BASE_URL"_s));
    EXPECT_FALSE(problem.contains(u"secret"_s));
}

TEST(ServiceRequest, eachServiceHasItsAddress)
{
    const auto addressOf = [](const ImageService &service, const QString &model) {
        return requestUrl(requestFor(service, {u"p"_s, model, false}, u"KEY"_s)).toString();
    };
    EXPECT_EQ(addressOf(GeminiProvider::service(), u"m"_s),
              u"https://generativelanguage.googleapis.com/v1beta/models/m:generateContent"_s);
    EXPECT_EQ(addressOf(GrokProvider::service(), u"m"_s), u"https://api.x.ai/v1/images/generations"_s);
    EXPECT_EQ(addressOf(OpenAIProvider::service(), u"m"_s), u"https://api.openai.com/v1/images/generations"_s);
}

TEST(ServiceRequest, slashesAtTheEndOfABaseAddressAreNotDoubled)
{
    for (const char *address :
         {"https://proxy.example/base", "https://proxy.example/base/", "https://proxy.example/base//"}) {
        const BaseAddress base(kGeminiService, address);
        EXPECT_EQ(requestUrl(geminiRequest(u"m"_s)).toString(),
                  u"https://proxy.example/base/v1beta/models/m:generateContent"_s);
    }
}

TEST(ServiceRequest, aModelThatMakesNoAddressIsRefusedBeforeAnythingIsSent)
{
    const DemoService server;
    const BaseAddress base(kGeminiService, server.baseAddress().toEncoded());
    EXPECT_EQ(outcomeOf(geminiRequest(u"a b"_s)), u"Invalid response: Invalid URL"_s);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(ServiceRequest, aRefusedBaseAddressIsRefusedByTheRequestItself)
{
    const BaseAddress base(kGeminiService, "http://proxy.example");
    EXPECT_EQ(outcomeOf(geminiRequest(u"m"_s)),
              u"Network error: QUORVANE_GEMINI_BASE_URL must be an https address, or http on this machine."_s);
}

TEST(ServiceRequest, itsOwnTimeLimitEndsTheWait)
{
    DemoService server;
    server.setMisbehaviour(Misbehaviour::Kind::Silence);
    const BaseAddress base(kGeminiService, server.baseAddress().toEncoded());
    ServiceRequest request = geminiRequest(u"m"_s);
    request.silenceLimit = std::chrono::seconds(1);
    EXPECT_EQ(outcomeOf(std::move(request)), u"Network error: The request timed out."_s);
}

} // namespace quorvane
