// The module's version text, shown by its about boxes.
#pragma once

constexpr char kPlansVersion[] = "V10.1.230822";
