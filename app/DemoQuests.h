#pragma once
// Developer scenes of the quest screens over the shipped catalogue: the notice board, the quest
// progress popup, the delivery detail, the hand-over scroll and the achievements.

namespace app {

void BuildNoticeBoardDemo();
void BuildQuestProgressDemo();
void BuildDeliveryDetailDemo();
void BuildHandoverScrollDemo();
void BuildAchievementsDemo();

}  // namespace app
