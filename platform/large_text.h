#pragma once
// Room for a text of many megabytes. Every 4 KB page of a fresh block costs a page fault when
// it is first written, and on a virtual machine each fault is dear; where the system offers
// huge pages on request, the block is backed by them, a fault for every 2 MB.

#include <cstddef>
#include <string>

// Reserves room for nBytes in text (as text.reserve does) and asks for huge pages behind it.
// Nothing else changes: where the request is not granted the text is an ordinary one.
void ReserveLargeText(std::string& text, std::size_t nBytes);
