// Test support: the designation group change of the cable list editor as a designer runs
// it on the sample project: a circuit page is opened from the project tree, the module's
// "Kábellista..." (22027) opens the editor, its button 1212 the group change, where the
// old pattern "**2" and the new "**5" are applied to every listed cable (32109) and OK
// keeps them; the editor's OK confirms the summary of the changes and saves, and the
// module is closed.
#pragma once

inline constexpr char kCableGroupChangeSteps[] =
    "command 8802\n"
    "wait idle\n"
    "window \"A l\xC3\xA9tes\xC3\xADtm\xC3\xA9ny valamennyi tervlapja\" select 8001 2 select 1651 2 click 7\n"
    "wait idle\n"
    "answer dialog SetKabelGroupDlg set 32101 \"**2\" set 32102 \"**5\" click 32109 click 1\n"
    "answer dialog QuestionForBarBox click 1\n"
    "answer dialog KabelListaModBox click 1212 click 1\n"
    "command 22027\n"
    "wait idle\n"
    "expect log \"SetKabelGroupDlg\"\n"
    "command 101\n"
    "wait idle\n";
