// A module that has no place in the layer order.
#pragma once
