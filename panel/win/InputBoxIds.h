#pragma once

// Resource identifiers of the input box; the resource script reads them too, so defines only.
#define IDD_INPUTBOX 200
#define IDC_INPUTPROMPT 201
#define IDC_INPUTTEXT 202
