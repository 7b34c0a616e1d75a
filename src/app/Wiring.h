#pragma once
// Plugs the operations of the upper modules into the lower modules that lead
// to them (the invoice browser's Enter, F5, F9 and F10).
void wireOperations();
