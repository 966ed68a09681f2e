// BattleOutput: where the battle-action script's messages, key waits, screen
// effects and sounds go. The battle scene plays its scripts into its own
// screen output (the battle message window, the screen effects, the monster
// pictures and the sound bank); a test or a fuzz driver installs another
// sink to record a transcript, or to play scripts without running frames.
#pragma once

#include <string_view>

class MonsterParty;
class MsgCmd;

class BattleOutput {
 public:
  // The sounds a script starts without waiting for them.
  enum class Sound { Hit, Critical, Ready, Spell };

  virtual ~BattleOutput() = default;
  // The text typed into the message window in full, without a wait.
  virtual void print(std::string_view text) = 0;
  // The decide or check key waited for, then the click.
  virtual void waitKey() = 0;
  // Whether the message window holds words to be read. A sink that keeps no
  // window answers true.
  virtual bool showsText() const { return true; }
  void printWait(std::string_view text) {
    print(text);
    waitKey();
  }
  // The screen shaken (a member was hit).
  virtual void shake() = 0;
  // Two white flashes (a spell is cast).
  virtual void doubleFlash() = 0;
  // The monster in that slot blinks (it was hit).
  virtual void blink(int slot) = 0;
  virtual void playSound(Sound sound) = 0;
};

// The output of a real battle: the battle's message window, the process-wide
// screen effects and sound bank, and the battle's monsters.
class BattleScreenOutput : public BattleOutput {
 public:
  BattleScreenOutput(MsgCmd& msg, MonsterParty& monsters) : msg_(&msg), monsters_(&monsters) {}

  void print(std::string_view text) override;
  void waitKey() override;
  bool showsText() const override;
  void shake() override;
  void doubleFlash() override;
  void blink(int slot) override;
  void playSound(Sound sound) override;

 private:
  MsgCmd* msg_;
  MonsterParty* monsters_;
};
