// The commands of the event-script language itself: branch selectors
// ("Switch", "If", "ElseIf"), loops ("For", "Next"), jumps ("Goto", "Label"),
// restarting on another object ("Throw"), the end of an event ("Exit",
// "EOF", "NextEventOn"), the variables X0 to X3 and the user's action record
// ("SetDS", "SetTarget"), and the words that do nothing ("Div" reaching the
// dispatcher, "EventOver", "Init").
#include "field/field.h"
#include "field/field_script_table.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace {

constexpr char kBadVariable[] = "SubstituteXの番号【%d】は0から3までにしてください";

void doNothing(Field&, const ScriptWords&) {}

// Reads the text again from its top until the line after "Label" name. A
// label the text does not have (an author's slip) is named in a box and the
// event ends there, as at its EOF: the reload has lost the line the Goto
// stood on, so there is nowhere to go on from, but the game can go on.
void cmdGoto(Field& field, const ScriptWords& words) {
  EventScript& script = *field.getEventScript();
  const std::string label = words[1];
  const bool messageShown = script.isMessageShown();
  script.reload();
  for (;;) {
    const ScriptWords line(script.nextLine());
    if (line.command() == "Label" && line[1] == label) return;
    if (line.command() == "EOF" || line.command().empty()) {
      errorBoxF(Field::kMissingLabel, label);
      field.endEvent(messageShown, script.isSkipStepEvent());
      return;
    }
  }
}

// Throw id [line] [begin type]: the reader starts on another map object;
// the stacks and the action record stay.
void cmdThrow(Field& field, const ScriptWords& words) {
  EventScript& script = *field.getEventScript();
  const int id = field.evalArg(words[1]);
  MapObject* object = field.getFieldMap()->getMapObject(id);
  if (!object || object->getId() == -1) {
    errorBoxF(Field::kBadObject, id);
    return;
  }
  const int line = words[2].empty() ? 0 : field.evalArg(words[2]);
  const int beginType = words[3].empty() ? script.getBeginType() : field.evalArg(words[3]);
  script.start(object, beginType, line);
}

// SubstituteX n v: Xn := v for n from 0 to 3.
void cmdSubstituteX(Field& field, const ScriptWords& words) {
  const int n = field.evalArg(words[1]);
  if (n < 0 || n >= EventScript::kVariableCount) {
    errorBoxF(kBadVariable, n);
    return;
  }
  field.getEventScript()->setX(n, field.evalArg(words[2]));
}

void cmdSwitch(Field& field, const ScriptWords& words) {
  field.getEventScript()->getDivStack().push_back(field.evalArg(words[1]));
}

// If / ElseIf condition args: the condition's answer is the selector. An
// unknown condition pushes nothing once the player chose to go on.
void cmdIf(Field& field, const ScriptWords& words) {
  const ScriptCondition* condition = field.getScriptTables().conditions.find(words[1]);
  if (!condition) {
    askExit(Field::kUnknownCondition, words[1]);
    return;
  }
  const int selector = (*condition)(field, words);
  field.getEventScript()->getDivStack().push_back(selector);
}

void cmdFor(Field& field, const ScriptWords& words) {
  const int start = field.evalArg(words[1]);
  const int end = field.evalArg(words[2]);
  const int step = field.evalArg(words[3]);
  field.getEventScript()->pushFor(start, end, step);
}

void cmdNext(Field& field, const ScriptWords&) { field.getEventScript()->next(); }

void cmdExit(Field& field, const ScriptWords&) {
  const EventScript& script = *field.getEventScript();
  field.endEvent(script.isMessageShown(), script.isSkipStepEvent());
}

void cmdNextEventOn(Field& field, const ScriptWords&) {
  field.getEventScript()->setSkipStepEvent(false);
}

void cmdSetDS(Field& field, const ScriptWords&) { field.linkUserSource(); }

void cmdSetTarget(Field& field, const ScriptWords& words) { field.linkTarget(strToInt(words[1])); }

}  // namespace

void registerCoreCommands(ScriptTables& tables) {
  ScriptTable<ScriptCommand>& t = tables.commands;
  t.add("NextEventOn", cmdNextEventOn);
  t.add("Goto", cmdGoto);
  t.add("Label", doNothing);
  t.add("Div", doNothing);
  t.add("Throw", cmdThrow);
  t.add("SubstituteX", cmdSubstituteX);
  t.add("Switch", cmdSwitch);
  t.add("If", cmdIf);
  t.add("ElseIf", cmdIf);
  t.add("For", cmdFor);
  t.add("Next", cmdNext);
  t.add("EventOver", doNothing);
  t.add("Init", doNothing);
  t.add("Exit", cmdExit);
  t.add("EOF", cmdExit);
  t.add("SetDS", cmdSetDS);
  t.add("SetTarget", cmdSetTarget);
}
