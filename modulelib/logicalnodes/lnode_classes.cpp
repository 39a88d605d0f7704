// The logical-node classes by group and the class check.
#include "logicalnodes/lnode_classes.h"

#include <cstring>

namespace logicalnodes {

namespace {

const LNodeClass kAClasses[] = {
    {"ANCR", "Neutral current regulator"},
    {"ARCO", "Reactive power control"},
    {"ATCC", "Automatic tap changer controller"},
    {"AVCO", "Voltage control"},
};

const LNodeClass kCClasses[] = {
    {"CALH", "Alarm handling"},
    {"CCGR", "Cooling group control"},
    {"CILO", "Interlocking"},
    {"CPOW", "Point-on-wave switching"},
    {"CSWI", "Switch controller"},
    {"CSYN", "Synchronizer controller"},
};

const LNodeClass kFClasses[] = {
    {"FCNT", "Counter"},
    {"FCSD", "Curve shape description"},
    {"FFIL", "Filter"},
    {"FLIM", "Control function output limitation"},
    {"FPID", "PID regulator"},
    {"FRMP", "Ramp function"},
    {"FSPT", "Set-point control function"},
    {"FXOT", "Action at over threshold"},
    {"FXUT", "Action at under threshold"},
};

const LNodeClass kGClasses[] = {
    {"GAPC", "Generic automatic process control"},
    {"GGIO", "Generic process I/O"},
    {"GLOG", "Generic log"},
    {"GSAL", "Generic security application"},
};

const LNodeClass kIClasses[] = {
    {"IARC", "Archiving"},
    {"IHMI", "Human machine interface"},
    {"ISAF", "Safety alarm function"},
    {"ITCI", "Telecontrol interface"},
    {"ITMI", "Telemonitoring interface"},
};

const LNodeClass kKClasses[] = {
    {"KFAN", "Fan"},
    {"KFIL", "Filter"},
    {"KPMP", "Pump"},
    {"KTNK", "Tank"},
    {"KVLV", "Valve control"},
};

const LNodeClass kLClasses[] = {
    {"LPHD", "Physical device information"},
    {"LLN0", "Logical node zero"},
    {"LTRK", "Logical node service tracking"},
};

const LNodeClass kMClasses[] = {
    {"MADV", "Advanced Measurement unit"},
    {"MDIF", "Differential measurements"},
    {"MENV", "Environmental information"},
    {"MFLK", "Flicker Measurement unit"},
    {"MHAI", "Harmonics or interharmonics"},
    {"MHAN", "Non phase related harmonics or interharmonics"},
    {"MHYD", "Hydrological information"},
    {"MMDC", "DC measurement"},
    {"MMET", "Meteorological information"},
    {"MMTN", "Metering"},
    {"MMTR", "Metering"},
    {"MMXN", "Non phase related Measurement"},
    {"MMXU", "Measurement"},
    {"MSQI", "Sequence and imbalance"},
    {"MSTA", "Metering Statistics"},
};

const LNodeClass kPClasses[] = {
    {"PDIF", "Differential"},
    {"PDIR", "Direction comparison"},
    {"PDIS", "Distance"},
    {"PDOP", "Directional overpower"},
    {"PDUP", "Directional underpower"},
    {"PFRC", "Rate of change of frequency"},
    {"PHAR", "Harmonic restraint"},
    {"PHIZ", "Ground detector"},
    {"PIOC", "Instantaneous overcurrent"},
    {"PMRI", "Motor restart inhibition"},
    {"PMSS", "Motor starting time supervision"},
    {"POPF", "Over power factor"},
    {"PPAM", "Phase angle measuring"},
    {"PRTR", "Rotor protection"},
    {"PSCH", "Protection scheme"},
    {"PSDE", "Sensitive directional earthfault"},
    {"PTEF", "Transient earth fault"},
    {"PTHF", "Tyristor protection"},
    {"PTOC", "Time overcurrent"},
    {"PTOF", "Overfrequency"},
    {"PTOV", "Overvoltage"},
    {"PTRC", "Protection trip conditioning"},
    {"PTTR", "Thermal overload"},
    {"PTUC", "Undercurrent"},
    {"PTUF", "Underfrequency"},
    {"PTUV", "Undervoltage"},
    {"PUPF", "Underpower factor"},
    {"PVOC", "Voltage controlled time overcurrent"},
    {"PVPH", "Volts per Hz"},
    {"PZSU", "Zero speed or underspeed"},
};

const LNodeClass kQClasses[] = {
    {"QFVR", "Frequency Variation"},
    {"QITR", "Current Transient"},
    {"QIUB", "Current Unbalance Variation"},
    {"QVTR", "Voltage Transient"},
    {"QVUB", "Voltage Unbalance Variation"},
    {"QVVR", "Voltage Variation"},
};

const LNodeClass kRClasses[] = {
    {"RADR", "Disturbance recorder channel analogue"},
    {"RBDR", "Disturbance recorder channel binary"},
    {"RBRF", "Breaker failure"},
    {"RDIR", "Directional element"},
    {"RDRE", "Disturbance recorder function"},
    {"RDRS", "Disturbance record handling"},
    {"RFLO", "Fault locator"},
    {"RPSB", "Power swing detection/blocking"},
    {"RREC", "Autoreclosing"},
    {"RSOF", "Switch-on-to-fault function"},
    {"RSYN", "Synchronism-check"},
    {"RTPC", "Teleprotection communication interfaces"},
};

const LNodeClass kSClasses[] = {
    {"SARC", "Monitoring and diagnostics for arcs"},
    {"SCBR", "Circuit breaker wear supervision"},
    {"SIMG", "Insulation medium supervision (gas)"},
    {"SIML", "Insulation medium supervision (liquid)"},
    {"SLTC", "Tap changer Supervision"},
    {"SOPM", "Supervision of Operating Mechanism"},
    {"SPDC", "Monitoring and diagnostics for partial discharges"},
    {"SPTR", "Power Transformer Supervision"},
    {"SSWI", "Circuit Switch Supervision"},
    {"STMP", "Temperature supervision"},
    {"SVBR", "Vibration supervision"},
};

const LNodeClass kTClasses[] = {
    {"TANG", "Angle"},
    {"TAXD", "Axial displacement"},
    {"TCTR", "Current transformer"},
    {"TDST", "Distance"},
    {"TFLW", "Liquid flow"},
    {"TFRQ", "Frequency"},
    {"THUM", "Humidity"},
    {"TLVL", "Media level"},
    {"TMGF", "Magnetic field"},
    {"TMVM", "Movement sensor"},
    {"TPOS", "Position indicator"},
    {"TPRS", "Pressure sensor"},
    {"TRTN", "Rotation transmitter"},
    {"TSND", "Sound pressure sensor"},
    {"TTMP", "Temperature sensor"},
    {"TTNS", "Mechanical tension / stress"},
    {"TVBR", "Vibration sensor"},
    {"TVTR", "Voltage transformer"},
    {"TWPH", "Water acidity"},
};

const LNodeClass kXClasses[] = {
    {"XCBR", "Circuit breaker"},
    {"XSWI", "Circuit switch"},
};

const LNodeClass kYClasses[] = {
    {"YEFN", "Earth fault neutralizer (Petersen coil)"},
    {"YLTC", "Tap changer"},
    {"YPSH", "Power shunt"},
    {"YPTR", "Power transformer"},
};

const LNodeClass kZClasses[] = {
    {"ZAXN", "Auxiliary network"},
    {"ZBAT", "Battery"},
    {"ZBSH", "Bushing"},
    {"ZCAB", "Power cable"},
    {"ZCAP", "Capacitor bank"},
    {"ZCON", "Converter"},
    {"ZGEN", "Generator"},
    {"ZGIL", "Gas insulated line"},
    {"ZLIN", "Power overhead line"},
    {"ZMOT", "Motor"},
    {"ZREA", "Reactor"},
    {"ZRES", "Neutral resistor"},
    {"ZRRC", "Rotating reactive component"},
    {"ZSAR", "Surge arrestor"},
    {"ZSCR", "Semi-conductor controlled rectifier"},
    {"ZSMC", "Synchronous machine"},
    {"ZTCF", "Thyristor controlled frequency converter"},
    {"ZTCR", "Thyristor controlled reactive component"},
};

const LNodeClassGroup kGroups[kLNodeClassGroupCount] = {
    {'A', "Automatic control", 4, kAClasses},
    {'C', "Supervisory control", 6, kCClasses},
    {'F', "Functional blocks", 9, kFClasses},
    {'G', "Generic Function References", 4, kGClasses},
    {'I', "Interfacing and archiving", 5, kIClasses},
    {'K', "Mechanical and non-electrical primary equipment", 5, kKClasses},
    {'L', "System Logical Nodes", 3, kLClasses},
    {'M', "Metering and measurement", 15, kMClasses},
    {'P', "Protection Functions", 30, kPClasses},
    {'Q', "Power Quality Events Detection Related", 6, kQClasses},
    {'R', "Protection Related Functions", 12, kRClasses},
    {'S', "Sensors, Monitoring", 11, kSClasses},
    {'T', "Instrument Transformer", 19, kTClasses},
    {'X', "Switchgear", 2, kXClasses},
    {'Y', "Power transformer and related functions", 4, kYClasses},
    {'Z', "Further (power system) equipment", 18, kZClasses},
};

}  // namespace

const LNodeClassGroup* LNodeClassGroups() { return kGroups; }

LNodeClassMessages& LNodeClassTexts() {
  static LNodeClassMessages texts;
  return texts;
}

int LNodeClassCheck(const char* text, std::string* description) {
  const LNodeClassMessages& messages = LNodeClassTexts();
  // The whole text: a class name with more behind it is no class.
  const std::string name = text ? std::string(text, strnlen(text, kLNodeClassTextLimit)) : std::string();
  if (name.empty()) {
    if (description) *description = messages.noNode;
    return 0;
  }
  for (const LNodeClassGroup& group : kGroups) {
    if (group.letter != name[0]) continue;
    for (int32_t i = 0; i < group.count; ++i)
      if (name == group.classes[i].name) {
        if (description) *description = group.classes[i].description;
        return 0;
      }
    if (description) *description = messages.noClass;
    return 1;
  }
  if (description) *description = messages.noGroup;
  return 1;
}

}  // namespace logicalnodes
