#pragma once
// Developer scenes for the services' screens: the redeem box with a code typed, the bug-report
// form with its summary code, the loading screen's update prompt and the social popup.
namespace app {

void BuildRedeemDemo();
void BuildBugReportDemo();
void BuildUpdateAvailableDemo();
void BuildSocialPopupDemo();

}  // namespace app
