#pragma once

// What the user asks of a view scroll bar: one line, one page, or a thumb position.
enum class ViewScroll { LineBack, LineForward, PageBack, PageForward, ToPosition };
