SetShip2();
