#include "Providers/ServiceRequest.h"
#include "Providers/ImageServices.h"
#include "Unit/Providers/Answers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvane {

TEST(ServiceRequest, errorsInAnswersAreReadThisWay)
{
    const std::vector<AnswerCase> cases{
        {R"({"error":{"message":"quota"}})", "API error: quota"},
        // An error goes before a picture.
        {R"({"error":{"message":""},"candidates":[]})", "API error: "},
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

} // namespace quorvane
